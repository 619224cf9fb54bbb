/*
 * Remembers each ticked section once and looks the drawn ones up in that memory.
 */
#include "store/street_ticks.h"

#include <algorithm>

void StreetTicks::tick(int section) {
  if (!ticked(section)) ticked_.push_back(section);
}

bool StreetTicks::ticked(int section) const {
  return std::find(ticked_.begin(), ticked_.end(), section) != ticked_.end();
}

int StreetTicks::firstUnticked(const std::vector<int>& drawn) const {
  for (int s : drawn)
    if (!ticked(s)) return s;
  // An empty draw ends here too.
  return -1;
}
