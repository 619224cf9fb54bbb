// The street's arithmetic: walking bounds, arrow images, camera limits, door offsets, draw.
#include "store/street_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/random.h"

using namespace store;

TEST(StreetRules, ViewStepStopsOnTheBound) {
  // From just inside the bound the step stops on it; from past it the view is put back on it.
  EXPECT_FLOAT_EQ(StepViewBack(-9.99f, -10.0f, 0.02f, 1.0f), -10.0f);
  EXPECT_FLOAT_EQ(StepViewBack(-10.0f, -10.0f, 0.02f, 1.0f), -10.0f);
  EXPECT_FLOAT_EQ(StepViewBack(-12.0f, -10.0f, 0.02f, 1.0f), -10.0f);
  EXPECT_FLOAT_EQ(StepViewBack(0.0f, -10.0f, 0.02f, 1.0f), -0.02f);
  EXPECT_FLOAT_EQ(StepViewForward(9.99f, 10.0f, 0.02f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(StepViewForward(12.0f, 10.0f, 0.02f, 2.0f), 10.0f);
}

TEST(StreetRules, ShopperStopsOnTheLimitItIsGiven) {
  EXPECT_FLOAT_EQ(StepShopperBack(0.0f, 0.5f, 1.0f, -15.0f), -0.5f);
  EXPECT_FLOAT_EQ(StepShopperBack(-14.9f, 0.5f, 1.0f, -15.0f), -15.0f);
  EXPECT_FLOAT_EQ(StepShopperBack(-15.0f, 0.5f, 1.0f, -15.0f), -15.0f);
  EXPECT_FLOAT_EQ(StepShopperForward(14.9f, 0.5f, 1.0f, 15.0f), 15.0f);
  // Already past the limit: no jump back, no further step out.
  EXPECT_FLOAT_EQ(StepShopperForward(16.0f, 0.5f, 1.0f, 15.0f), 16.0f);
}

TEST(StreetRules, ArrowImagesSwitchAtTheLimits) {
  struct Case {
    float x;
    ArrowImages want;
  } cases[] = {
      {-10.0f, {false, true}}, {-11.0f, {false, true}}, {10.0f, {true, false}},
      {12.0f, {true, false}},  {0.0f, {true, true}},    {-9.999f, {true, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(ArrowAvailability(c.x, -10.0f, 10.0f), c.want) << "x=" << c.x;
  // A degenerate street (min > max): the back test wins, as the order of the checks says.
  EXPECT_EQ(ArrowAvailability(0.0f, 1.0f, -1.0f), (ArrowImages{false, true}));
}

TEST(StreetRules, CameraLimitsMatchTheBackgroundEdges) {
  // A 40-unit background centred at 2, seen by a size-5 camera at 16:9 (half-width 8.888..).
  CameraLimits l = ComputeCameraLimits(5.0f, 1280, 720, 2.0f, 40.0f);
  EXPECT_NEAR(l.minimum, 2 - 20 + 8.8889f, 1e-3);
  EXPECT_NEAR(l.maximum, 2 + 20 - 8.8889f, 1e-3);
  // Narrower than the view: the limits cross and are left so.
  CameraLimits n = ComputeCameraLimits(5.0f, 1280, 720, 0.0f, 10.0f);
  EXPECT_GT(n.minimum, n.maximum);
}

TEST(StreetRules, EntranceOpensLessThanOtherDoors) {
  EXPECT_FLOAT_EQ(DoorOffset(0), 1.7f);
  EXPECT_FLOAT_EQ(DoorOffset(1), 2.3f);
  EXPECT_FLOAT_EQ(DoorOffset(5), 2.3f);
}

TEST(StreetRules, DrawIsDistinctAndFair) {
  eng::Random::Seed(7);
  std::vector<bool> all(7, true);
  std::map<int, int> listed;
  for (int visit = 0; visit < 3000; ++visit) {
    std::vector<int> d = DrawDistinct(6, all);
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(std::set<int>(d.begin(), d.end()).size(), 6u);
    for (int s : d) ++listed[s];
  }
  // Each section is missing from one visit in seven: listed about 6/7 of 3000 times.
  for (int s = 0; s < 7; ++s) EXPECT_NEAR(listed[s], 3000 * 6 / 7, 120) << "section " << s;
}

TEST(StreetRules, DrawWithTooFewUsableEntriesStillFinishes) {
  eng::Random::Seed(3);
  std::string shortfall;
  std::vector<bool> usable = {true, false, true, false, false, true, false};
  std::vector<int> d = DrawDistinct(5, usable, &shortfall);
  std::sort(d.begin(), d.end());
  EXPECT_EQ(d, (std::vector<int>{0, 2, 5}));
  EXPECT_EQ(shortfall, "5 wanted, only 3 available");
  EXPECT_TRUE(DrawDistinct(3, std::vector<bool>{}, &shortfall).empty());
  DrawDistinct(2, usable, &shortfall);
  EXPECT_TRUE(shortfall.empty());
}
