/*
 * Edits the typed digits key by key and reads them back as a number, or tells which key leads
 * towards a wanted one.
 */
#include "store/drinks_keypad.h"

#include <charconv>

DrinksKeypad::Press DrinksKeypad::press(int key) {
  bool digit = key >= 0 && key <= 9;
  if (!digit && key != kErase && key != kEnter) return Press::NoSuchKey;
  if (refused_) clear();
  if (key == kErase) {
    if (!entry_.empty()) entry_.pop_back();
    return Press::Erased;
  }
  if (key == kEnter) return Press::Entered;
  // A seventh digit is dropped, yet still reported as Typed.
  if (entry_.size() < kMaxDigits) entry_ += static_cast<char>('0' + key);
  return Press::Typed;
}

int DrinksKeypad::number() const {
  if (entry_.empty()) return -1;
  int n = -1;
  auto [end, ec] = std::from_chars(entry_.data(), entry_.data() + entry_.size(), n);
  if (ec != std::errc() || end != entry_.data() + entry_.size()) return -1;
  return n;
}

// For 12, an entry of 1 gives 2, 13 gives kErase and 12 gives kEnter; a refused entry gives
// kErase.
int DrinksKeypad::nextKey(int wanted) const {
  const std::string want = std::to_string(wanted);
  if (!refused_ && entry_ == want) return kEnter;
  if (!refused_ && entry_.size() < want.size() && want.compare(0, entry_.size(), entry_) == 0)
    return want[entry_.size()] - '0';
  return kErase;
}
