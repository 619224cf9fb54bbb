/*
 * Works out how many screen pixels one canvas unit takes and, from that, the canvas's size in
 * units; both start from ScreenSize, so an override changes both.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"

namespace eng {
namespace {
Vec2 g_override{0, 0};
}

Vec2 Canvas::ScreenSize() {
  // Both sides must be positive, so {0, 0} or a half-set size falls back to the real screen.
  if (g_override.x > 0 && g_override.y > 0) return g_override;
  return {float(Screen::width()), float(Screen::height())};
}

void Canvas::OverrideScreenSize(Vec2 size) { g_override = size; }

float Canvas::scaleFactor() const {
  Vec2 s = ScreenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float sw = s.x / referenceResolution.x, sh = s.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(sw, sh);
    case ScreenMatchMode::Shrink:
      return std::max(sw, sh);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending logarithms lets opposite ratios cancel: sw 2 and sh 0.5 at 0.5 give 2^0 = 1, where a
  // plain average would give 1.25.
  return std::pow(2.0f, Lerp(std::log2(sw), std::log2(sh), Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const { return ScreenSize() / scaleFactor(); }

}  // namespace eng
