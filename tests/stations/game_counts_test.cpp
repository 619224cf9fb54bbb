// The counts of the conveyor and the candy factory without a scene: the start value read from
// the scene's label text, the count going down, and the win it brings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/candy/candy_count.h"
#include "minigames/conveyor/pick_count.h"

namespace {

TEST(PickCount, ExactlyZeroWinsAndOtherStartsNeverDo) {
  struct Case {
    const char* start;
    int picks;
    std::string after;
    int wonOnPick;  // 0: never
  };
  const std::vector<Case> cases = {
      {"100", 8, "0", 8},
      {"100", 1, "87.5", 0},
      {"20", 2, "-5", 0},  // no multiple of a pick: passes 0 without landing on it
      {"12.5", 1, "0", 1},
  };
  for (const Case& c : cases) {
    PickCount count;
    ASSERT_TRUE(count.start(c.start)) << c.start;
    int won = 0;
    for (int k = 1; k <= c.picks; ++k)
      if (count.take(12.5f) && !won) won = k;
    EXPECT_EQ(count.text(), c.after) << c.start;
    EXPECT_EQ(won, c.wonOnPick) << c.start;
  }
  PickCount count;
  ASSERT_TRUE(count.start("100"));
  EXPECT_FALSE(count.take(0)) << "the first hint takes nothing off";
  EXPECT_EQ(count.text(), "100");
}

TEST(PickCount, AStartThatIsNoNumberLeavesTheCountUnstarted) {
  for (const char* text : {"", "abc", " 100", "100 ", "+5"}) {
    PickCount count;
    EXPECT_FALSE(count.start(text)) << '"' << text << '"';
    EXPECT_FALSE(count.started()) << '"' << text << '"';
  }
}

TEST(CandyCount, CountsDownThenTheNextCandyWinsOnce) {
  using Drop = CandyCount::Drop;
  CandyCount count;
  ASSERT_TRUE(count.start("3"));
  std::vector<Drop> drops;
  std::vector<int> left;
  for (int k = 0; k < 6; ++k) {
    drops.push_back(count.drop());
    left.push_back(count.left());
  }
  EXPECT_EQ(drops, (std::vector<Drop>{Drop::Counted, Drop::Counted, Drop::Counted, Drop::Won, Drop::After,
                                      Drop::After}));
  EXPECT_EQ(left, (std::vector<int>{2, 1, 0, 0, 0, 0}));
  EXPECT_TRUE(count.won());

  CandyCount none;
  ASSERT_TRUE(none.start("0"));
  EXPECT_EQ(none.drop(), Drop::Won) << "a factory with nothing to sort is won by its first candy";
  for (const char* text : {"", "1.5", "ten", "7 "}) EXPECT_FALSE(CandyCount().start(text)) << text;
}

}  // namespace
