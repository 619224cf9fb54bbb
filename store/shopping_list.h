#pragma once
// The rules of a section's picture list, apart from the scene: the items the list asks for
// (in list order) and those still to pick. The lists themselves stay in the section's record
// (`requireObj`, `remainingObjs`), which the scene dumps and the tests read; this object
// answers for them.
#include <optional>
#include <vector>

class ShoppingList {
 public:
  enum class Pick {
    Right,  // a wanted item, now picked; more are wanted
    Done,   // a wanted item, and the last one: the list is complete
    Wrong,  // not on the list, or picked already
  };
  ShoppingList(const std::vector<int>& required, std::vector<int>& remaining)
      : required_(required), remaining_(remaining) {}

  // A tap on item `item` of the section.
  Pick pick(int item);
  bool wants(int item) const;
  bool done() const { return remaining_.empty(); }
  // The items still wanted in list order (the hand goes down the list as the child does).
  std::vector<int> stillWanted() const;

 private:
  const std::vector<int>& required_;
  std::vector<int>& remaining_;
};
