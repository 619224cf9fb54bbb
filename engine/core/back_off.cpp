/*
 * Scales the wait by a power of two and caps it.
 */
#include "engine/core/back_off.h"

#include <algorithm>
#include <cmath>

namespace eng {

float BackOffDelay(int failuresInARow, float first, float most) {
  // With the default arguments, 5 failures give 32 seconds and 6 give 64, capped to 60; the clamp
  // makes negative counts wait `first`.
  return std::min(std::ldexp(first, std::clamp(failuresInARow, 0, 30)), most);
}

}  // namespace eng
