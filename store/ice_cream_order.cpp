/*
 * Keeps one move counter per board, so a late end of unfolding cannot reopen it, and derives the
 * next step from flags alone.
 */
#include "store/ice_cream_order.h"

int IceCreamOrder::boardUnfolding(int row) {
  if (row < 0 || row >= kRows) return -1;
  set(standing_, row, false);
  return ++moves_[static_cast<std::size_t>(row)];
}

void IceCreamOrder::boardOpen(int row, int unfolding) {
  // Unfolding returns 1, a fold makes the counter 2, so boardOpen(row, 1) arriving afterwards
  // changes nothing.
  if (row >= 0 && row < kRows && moves_[static_cast<std::size_t>(row)] == unfolding)
    set(standing_, row, true);
}

void IceCreamOrder::boardFolding(int row) {
  if (row < 0 || row >= kRows) return;
  set(standing_, row, false);
  ++moves_[static_cast<std::size_t>(row)];
}

IceCreamOrder::Next IceCreamOrder::next() const {
  // Latest stage first: chosen_ flags are never cleared, so earlier choices still read true.
  if (machine_) return Next::Done;
  if (chosen_[2]) return Next::SprinkleMachine;
  if (standing_[2]) return Next::Sprinkles;
  if (chosen_[1] && !pulled_) return Next::Lever;
  if (standing_[1] && !chosen_[1]) return Next::Flavour;
  if (nextShown_) return Next::NextButton;
  if (standing_[0]) return Next::Cup;
  return Next::Wait;
}
