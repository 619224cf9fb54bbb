// The packing station's scale without a scene: three drops count the shown weight up to the
// target one unit a tick, a fourth counts past it and back down, and the target is met at or
// above it.
#include "minigames/packing/packing_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ticks a count to its end; the values shown, one a tick.
std::vector<int> CountUp(PackingScale& s, int weight) {
  std::vector<int> shown;
  bool ended = false;
  while (!ended && shown.size() < 1000) {
    ended = s.tickUp(weight);
    shown.push_back(s.shown());
  }
  return shown;
}
std::vector<int> CountDown(PackingScale& s, int weight) {
  std::vector<int> shown;
  bool ended = false;
  while (!ended && shown.size() < 1000) {
    ended = s.tickDown(weight);
    shown.push_back(s.shown());
  }
  return shown;
}

TEST(PackingScale, ThreeDropsCountUpToTheTargetAndAFourthGoesPastAndBack) {
  for (int w : {50, 60, 170}) {
    PackingScale s;
    s.setTarget(3 * w);
    for (int drop = 1; drop <= 3; ++drop) {
      EXPECT_FALSE(s.reached()) << w << " before drop " << drop;
      std::vector<int> shown = CountUp(s, w);
      ASSERT_EQ(shown.size(), static_cast<size_t>(w + 1)) << "a count of w takes w + 1 ticks";
      EXPECT_EQ(shown.front(), (drop - 1) * w);
      EXPECT_EQ(shown.back(), drop * w);
    }
    EXPECT_TRUE(s.reached());
    EXPECT_TRUE(s.atTarget());
    // Over weight: up to 4w, then down again to 3w.
    std::vector<int> up = CountUp(s, w);
    EXPECT_EQ(up.back(), 4 * w);
    EXPECT_TRUE(s.reached()) << "above the target counts as met";
    EXPECT_FALSE(s.atTarget()) << "but the label key waits for the exact weight";
    std::vector<int> down = CountDown(s, w);
    EXPECT_EQ(down.front(), 4 * w);
    EXPECT_EQ(down.back(), 3 * w);
    EXPECT_TRUE(s.atTarget());
  }
}

TEST(PackingScale, ACountStartsFromTheWeightShownOnItsFirstTick) {
  PackingScale s;
  s.setTarget(180);
  s.tickUp(60);
  s.tickUp(60);
  s.stopUp();  // a count that could not go on
  EXPECT_EQ(s.shown(), 1);
  EXPECT_EQ(CountUp(s, 60).back(), 61) << "the next count starts afresh from the weight shown";
  s.empty();
  EXPECT_EQ(s.shown(), 0);
  EXPECT_FALSE(s.reached());
  EXPECT_EQ(CountUp(s, 60).back(), 60);
}

TEST(PackingScale, NoTargetYetIsNeverTheLabelKeysMoment) {
  PackingScale s;
  EXPECT_FALSE(s.atTarget());
  EXPECT_TRUE(s.reached()) << "0 of 0: the station sets its target before any drop";
}

}  // namespace
