#pragma once
// The screen as the game sees it: the reference size (the window letterboxes to it), the safe
// area in the same pixels (origin lower-left, as layouts use it) and the sleep timeout. The one
// store of these values: eng::Device (the platform's device service) reads and sets them here.
#include "engine/core/math.h"

namespace eng {

class Screen {
 public:
  static int width();
  static int height();
  // Set by setSafeArea, else $SUPERMARKET_SAFE_AREA="x,y,w,h", else the full screen.
  static Rect safeArea();
  static void setSize(int w, int h);  // the platform, or tests; sizes below 1 are ignored
  static void setSafeArea(Rect r);
  static void resetSafeArea();
  // Seconds of no input before the device may sleep; -1 never, -2 the system setting.
  static int sleepTimeout;
};

}  // namespace eng
