// The picture list's rules, without a scene: what a tap on an item answers, and which items
// the list still wants in its own order.
#include "store/shopping_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Pick = ShoppingList::Pick;

TEST(ShoppingList, PicksAnswerRightWrongOrDone) {
  struct Case {
    const char* what;
    std::vector<int> required;
    std::vector<int> taps;
    std::vector<Pick> answers;
    std::vector<int> stillWanted;  // afterwards, in list order
  };
  const std::vector<Case> cases = {
      {"every listed item in list order", {3, 0, 5}, {3, 0, 5}, {Pick::Right, Pick::Right, Pick::Done}, {}},
      {"in any order", {3, 0, 5}, {5, 3, 0}, {Pick::Right, Pick::Right, Pick::Done}, {}},
      {"an item off the list", {3, 0}, {1}, {Pick::Wrong}, {3, 0}},
      {"a second tap on a picked item", {3, 0}, {3, 3}, {Pick::Right, Pick::Wrong}, {0}},
      {"a tap after the list is complete", {2}, {2, 2}, {Pick::Done, Pick::Wrong}, {}},
      {"a negative index", {0}, {-1}, {Pick::Wrong}, {0}},
      {"an empty list wants nothing", {}, {0}, {Pick::Wrong}, {}},
  };
  for (const Case& tc : cases) {
    std::vector<int> remaining = tc.required;
    ShoppingList list(tc.required, remaining);
    std::vector<Pick> answers;
    for (int k : tc.taps) answers.push_back(list.pick(k));
    EXPECT_EQ(answers, tc.answers) << tc.what;
    EXPECT_EQ(list.stillWanted(), tc.stillWanted) << tc.what;
    EXPECT_EQ(list.done(), tc.stillWanted.empty()) << tc.what;
  }
}

// The record keeps the remaining items in the order picks leave them; the hand still goes
// down the list in the list's order.
TEST(ShoppingList, StillWantedFollowsTheListNotTheRemainder) {
  const std::vector<int> required = {4, 1, 7};
  std::vector<int> remaining = {7, 4, 1};
  ShoppingList list(required, remaining);
  EXPECT_EQ(list.stillWanted(), (std::vector<int>{4, 1, 7}));
  EXPECT_EQ(list.pick(4), Pick::Right);
  EXPECT_EQ(remaining, (std::vector<int>{7, 1}));
  EXPECT_EQ(list.stillWanted(), (std::vector<int>{1, 7}));
}

}  // namespace
