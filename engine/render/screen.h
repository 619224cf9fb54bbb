#pragma once
// The screen as the game sees it: the reference size (the window letterboxes to it), the safe
// area in the same pixels (origin lower-left, as layouts use it) and the sleep timeout.
#include "engine/core/math.h"

namespace eng {

class Screen {
 public:
  static int width();
  static int height();
  static Rect safeArea();
  static void setSize(int w, int h);      // the platform, or tests
  static void setSafeArea(Rect r);        // full screen unless set
  static void resetSafeArea();
  // Seconds of no input before the device may sleep; -1 never, -2 the system setting.
  static int sleepTimeout;
};

}  // namespace eng
