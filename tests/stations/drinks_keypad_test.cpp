// The drinks machine's keypad without a scene: the entry after each key, the refused number
// that the next key wipes, the number an enter reads, and the key the hand points at next.
#include "store/drinks_keypad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int E = DrinksKeypad::kErase;
constexpr int N = DrinksKeypad::kEnter;
using Press = DrinksKeypad::Press;

TEST(DrinksKeypad, Entries) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    bool refuseEnter;  // the controller refuses the number of each enter
    std::string entry;
    bool refused;
    int number;  // what an enter would read now
  };
  const std::vector<Case> cases = {
      {"digits add up", {4, 2}, false, "42", false, 42},
      {"erase drops the last digit", {1, 2, E}, false, "1", false, 1},
      {"erase on an empty entry does nothing", {E, E}, false, "", false, -1},
      {"leading zeros are read away", {0, 0, 7}, false, "007", false, 7},
      {"at most six digits", {1, 2, 3, 4, 5, 6, 7, 8}, false, "123456", false, 123456},
      {"a refused number stays until the next key", {9, N}, true, "9", true, 9},
      {"a digit after a refusal starts afresh", {9, N, 4}, true, "4", false, 4},
      {"erase after a refusal only wipes it", {9, N, E}, true, "", false, -1},
      {"enter after a refusal reads an empty entry", {9, N, N}, true, "", true, -1},
  };
  for (const Case& tc : cases) {
    DrinksKeypad k;
    for (int key : tc.keys)
      if (k.press(key) == Press::Entered && tc.refuseEnter) k.refuse();
    EXPECT_EQ(k.entry(), tc.entry) << tc.what;
    EXPECT_EQ(k.refused(), tc.refused) << tc.what;
    EXPECT_EQ(k.number(), tc.number) << tc.what;
  }
}

TEST(DrinksKeypad, KeysAnswerWhatTheyAre) {
  DrinksKeypad k;
  EXPECT_EQ(k.press(3), Press::Typed);
  EXPECT_EQ(k.press(E), Press::Erased);
  EXPECT_EQ(k.press(N), Press::Entered);
  for (int bad : {-1, 10, 100, 103}) EXPECT_EQ(k.press(bad), Press::NoSuchKey) << bad;
  k.press(5);
  k.refuse();
  EXPECT_EQ(k.press(77), Press::NoSuchKey);
  EXPECT_TRUE(k.refused()) << "a key that does not exist wipes nothing";
  k.press(1);
  k.accept();
  EXPECT_EQ(k.entry(), "");
}

TEST(DrinksKeypad, NextKeyLeadsToTheWantedNumber) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    bool refused;
    int wanted;
    int next;
  };
  const std::vector<Case> cases = {
      {"empty: the first digit", {}, false, 12, 1},
      {"on the way: the next digit", {1}, false, 12, 2},
      {"complete: enter", {1, 2}, false, 12, N},
      {"a wrong digit: erase", {3}, false, 12, E},
      {"too long: erase", {1, 2, 3}, false, 12, E},
      {"refused, even the right number: erase", {1, 2}, true, 12, E},
  };
  for (const Case& tc : cases) {
    DrinksKeypad k;
    for (int key : tc.keys) k.press(key);
    if (tc.refused) k.refuse();
    EXPECT_EQ(k.nextKey(tc.wanted), tc.next) << tc.what;
  }
}

// Pressing the key it names, from any entry, reaches the wanted number's enter.
TEST(DrinksKeypad, FollowingNextKeyEnters) {
  for (std::vector<int> start : {std::vector<int>{}, {9, 9}, {1, 3}, {2}}) {
    DrinksKeypad k;
    for (int key : start) k.press(key);
    int presses = 0;
    while (k.nextKey(23) != N && presses < 10) {
      k.press(k.nextKey(23));
      ++presses;
    }
    EXPECT_EQ(k.number(), 23);
  }
}

}  // namespace
