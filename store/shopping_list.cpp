/*
 * Answers taps from the section's own list of remaining items, shortened in place through a
 * reference.
 */
#include "store/shopping_list.h"

#include <algorithm>

bool ShoppingList::wants(int item) const {
  return std::find(remaining_.begin(), remaining_.end(), item) != remaining_.end();
}

ShoppingList::Pick ShoppingList::pick(int item) {
  auto wanted = std::find(remaining_.begin(), remaining_.end(), item);
  if (wanted == remaining_.end()) return Pick::Wrong;
  // Erases one entry, so an item held twice here takes two picks.
  remaining_.erase(wanted);
  return remaining_.empty() ? Pick::Done : Pick::Right;
}

std::vector<int> ShoppingList::stillWanted() const {
  std::vector<int> out;
  for (int k : required_)
    if (wants(k)) out.push_back(k);
  return out;
}
