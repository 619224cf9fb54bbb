#pragma once
// The conveyor game's count as plain state: what is still to pick before the win, which each
// right pick takes down. The scene writes the start value in the count label; from then on the
// label only shows this number.
#include <string>

class PickCount {
 public:
  // Takes the start value from the label's text, a decimal number; false (and the count not
  // started) for anything else.
  bool start(const std::string& text);
  bool started() const { return started_; }
  // Takes `amount` off the count: true when it is then exactly 0, the level won. A start that
  // is not a multiple of the amount never gets there.
  bool take(float amount);
  float left() const { return left_; }
  // The count as the label writes it, in its shortest form (100, 87.5, 75).
  std::string text() const;

 private:
  bool started_ = false;
  float left_ = 0;
};
