/*
 * Holds the count as a float: 100 less eight takes of 12.5 is exactly 0, as binary fractions hold
 * each step.
 */
#include "minigames/conveyor/pick_count.h"

#include "engine/core/number_text.h"

bool PickCount::start(const std::string& text) {
  float value = 0;
  // Parsed into a local, so a bad text leaves the count untouched.
  if (!eng::ParseFloat(text, value)) return false;
  left_ = value;
  started_ = true;
  return true;
}

bool PickCount::take(float amount) {
  left_ -= amount;
  return left_ == 0;
}

std::string PickCount::text() const { return eng::ShortestText(left_); }
