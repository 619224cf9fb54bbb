#pragma once
// Anchors that make a UI panel cover exactly a safe-area rectangle of the screen.
#include "engine/core/math.h"

struct SafeAreaAnchors {
  eng::Vec2 min, max;  // lower-left and upper-right, as fractions of the screen
};

// `r` in screen pixels with the origin at the lower-left corner, as safe areas are reported.
// A screen without size gives the full-screen anchors rather than dividing by zero.
inline SafeAreaAnchors AnchorsForSafeArea(const eng::Rect& r, eng::Vec2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return {{0, 0}, {1, 1}};
  return {{r.x / screen.x, r.y / screen.y}, {(r.x + r.w) / screen.x, (r.y + r.h) / screen.y}};
}
