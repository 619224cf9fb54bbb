/*
 * Parses the start value, then counts matching drops down to a single win.
 */
#include "minigames/candy/candy_count.h"

#include <charconv>

bool CandyCount::start(const std::string& text) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  left_ = n;
  started_ = true;
  return true;
}

CandyCount::Drop CandyCount::drop() {
  // A start of 1 gives Counted, then Won, then After.
  if (left_ != 0) {
    --left_;
    return Drop::Counted;
  }
  if (won_) return Drop::After;
  won_ = true;
  return Drop::Won;
}
