// The street grid's ticks and a two-page shelf's page without a scene.
#include <gtest/gtest.h>

#include <vector>

#include "store/shelf_pages.h"
#include "store/street_ticks.h"

namespace {

TEST(StreetTicks, TheFirstDrawnSectionWithoutATickIsNext) {
  const std::vector<int> drawn{4, 1, 6, 0};
  StreetTicks t;
  struct Step {
    int tick;
    int next;
  };
  // Sections come back in any order (a shop sign may be nearer than the grid's first slot).
  const std::vector<Step> steps = {{1, 4}, {1, 4}, {4, 6}, {3, 6}, {0, 6}, {6, -1}};
  EXPECT_EQ(t.firstUnticked(drawn), 4);
  for (const Step& s : steps) {
    t.tick(s.tick);
    EXPECT_EQ(t.firstUnticked(drawn), s.next) << "after ticking " << s.tick;
  }
  EXPECT_TRUE(t.ticked(3)) << "a section not drawn can be ticked; the grid has no slot for it";
}

TEST(ShelfPages, APageButtonMovesTheShelfOnlyToThePageNotShowing) {
  ShelfPages p;
  EXPECT_EQ(p.shown(), 0);
  EXPECT_EQ(p.other(), 1);
  EXPECT_FALSE(p.show(0)) << "the first page shows when the section opens";
  EXPECT_TRUE(p.show(1));
  EXPECT_FALSE(p.show(1));
  EXPECT_EQ(p.other(), 0);
  EXPECT_TRUE(p.show(0));
}

}  // namespace
