#pragma once
// The street grid's ticks as plain state: the visit's sections ticked so far, each when the
// shopper came back from it. The grid's slots hold the sections in the order drawn, and a
// ticked slot moves last; the slots only show this.
#include <vector>

class StreetTicks {
 public:
  void tick(int section);
  bool ticked(int section) const;
  // The first of the drawn sections without a tick (the grid's first slot without one), or -1.
  int firstUnticked(const std::vector<int>& drawn) const;

 private:
  std::vector<int> ticked_;
};
