#pragma once
// The drinks machine's keypad as plain state: the digits typed so far, whether the last
// number was refused (the display shows it red), and what each key does. The display only
// shows this entry; the controller answers an enter with accept() or refuse().
#include <string>

class DrinksKeypad {
 public:
  static constexpr int kErase = 101;
  static constexpr int kEnter = 102;
  // Long enough for any drink number, short enough to fit the display and a 32-bit integer.
  static constexpr size_t kMaxDigits = 6;

  enum class Press { Typed, Erased, Entered, NoSuchKey };
  // A key: digits 0 to 9, kErase, kEnter. A refused number is wiped by the next key first,
  // whatever the key.
  Press press(int key);
  // After an enter: the typed number, -1 for an empty entry or one that is not a number.
  int number() const;
  void accept() { entry_.clear(); }   // a wanted drink: the display clears for the next
  void refuse() { refused_ = true; }  // the number stays, red, until the next key
  void clear() {
    entry_.clear();
    refused_ = false;
  }

  const std::string& entry() const { return entry_; }
  bool refused() const { return refused_; }
  // The key that brings the entry one step closer to `wanted`: a digit, kErase or kEnter.
  int nextKey(int wanted) const;

 private:
  std::string entry_;
  bool refused_ = false;
};
