// The cash counter's billing without a scene: what is billed in which order, the belt's stages
// from the walk-in to the coin, and the arrivals that bring the voice.
#include "store/billing_order.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

// GoogleTest finds this by argument-dependent lookup on BillingOrder::Line, so it has to sit in
// the global namespace beside BillingOrder; without it a failed comparison would print raw bytes.
void PrintTo(const BillingOrder::Line& l, std::ostream* os) {
  *os << "{" << l.section << ", " << l.item << "}";
}

namespace {

using Line = BillingOrder::Line;
using Stage = BillingOrder::Stage;

TEST(BillingOrder, SectionBySectionInTheOrderDrawnThenInListOrder) {
  const std::map<int, std::vector<int>> lists = {{0, {3, 1}}, {2, {0, 5, 2, 4}}, {4, {}}, {5, {7, 6, 1}}};
  // Null means the store has no such section, which differs from a section whose list is empty: 9
  // is missing from the map and bills one {9, X} line, while 4 has an empty list and bills none.
  auto listOf = [&lists](int s) -> const std::vector<int>* {
    auto it = lists.find(s);
    return it == lists.end() ? nullptr : &it->second;
  };
  constexpr int X = BillingOrder::kNoSection;
  struct Case {
    const char* what;
    std::vector<int> drawn;
    std::vector<Line> billed;
  };
  const std::vector<Case> cases = {
      {"2 + 4 + 3 items bill 9",
       {5, 0, 2},
       {{5, 7}, {5, 6}, {5, 1}, {0, 3}, {0, 1}, {2, 0}, {2, 5}, {2, 2}, {2, 4}}},
      {"a section without a list adds nothing", {4, 0}, {{0, 3}, {0, 1}}},
      {"nothing drawn, nothing billed", {}, {}},
      {"a section the store lacks is named where it stands",
       {0, 9, 5},
       {{0, 3}, {0, 1}, {9, X}, {5, 7}, {5, 6}, {5, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(BillingOrder::Of(c.drawn, listOf), c.billed) << c.what;
}

TEST(BillingOrder, EachItemRidesWaitsAndIsScannedThenTheCoinIsPaidOnce) {
  BillingOrder b;
  // arrived() counts this up by reference; here it only has to be passed, as the voice has its own
  // test.
  int arrivals = 2;
  EXPECT_EQ(b.stage(), Stage::WalkingIn);
  EXPECT_FALSE(b.scan()) << "nothing on the belt yet";
  b.load(2);
  for (int item = 0; item < 2; ++item) {
    ASSERT_TRUE(b.next()) << item;
    EXPECT_EQ(b.stage(), Stage::Riding);
    EXPECT_FALSE(b.scan()) << "a riding item takes no tap";
    b.arrived(arrivals);
    EXPECT_EQ(b.stage(), Stage::Waiting);
    EXPECT_TRUE(b.scan());
    EXPECT_EQ(b.stage(), Stage::Scanning);
    EXPECT_FALSE(b.scan()) << "one scan an item";
    EXPECT_FALSE(b.pay()) << "no coin before the belt is empty";
  }
  EXPECT_EQ(b.left(), 0);
  // The next() that finds the belt empty is what moves the stage to Coin; pay() was still refused
  // after the last scan.
  EXPECT_FALSE(b.next());
  EXPECT_EQ(b.stage(), Stage::Coin);
  EXPECT_TRUE(b.pay());
  EXPECT_FALSE(b.pay()) << "the coin is collected once";
  EXPECT_EQ(b.stage(), Stage::Paid);
}

TEST(BillingOrder, NothingToBillBringsTheCoinAtOnce) {
  BillingOrder b;
  b.load(0);
  // Even with nothing loaded, next() has to be called once before the coin can be paid.
  EXPECT_FALSE(b.next());
  EXPECT_EQ(b.stage(), Stage::Coin);
  EXPECT_TRUE(b.pay());
}

TEST(BillingOrder, TheVoiceComesWithTheFirstArrivalAndEveryThirdAfter) {
  BillingOrder b;
  int arrivals = 2;  // the controller's start value
  std::vector<bool> voiced;
  // Nine arrivals take the counter from 2 to 11. The voice comes on the ones that bring it to 3, 6
  // and 9, the first, fourth and seventh. The loop never scans, so next() also moves on from a
  // waiting item.
  b.load(9);
  while (b.next()) voiced.push_back(b.arrived(arrivals));
  EXPECT_EQ(voiced, (std::vector<bool>{true, false, false, true, false, false, true, false, false}));
  EXPECT_EQ(arrivals, 11);
}

}  // namespace
