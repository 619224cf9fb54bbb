/*
 * Keeps the screen size and safe-area override in file-level state; the safe area is worked out at
 * each call, so the full-screen fallback follows later size changes.
 */
#include "engine/render/screen.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/run_options.h"

namespace eng {
namespace {
int g_w = kReferenceWidth, g_h = kReferenceHeight;
bool g_safeSet = false;
Rect g_safe;
}  // namespace

int Screen::sleepTimeout = -2;  // the system's own setting until the game sets one

int Screen::width() { return g_w; }
int Screen::height() { return g_h; }
Rect Screen::safeArea() {
  if (g_safeSet) return g_safe;
  if (const char* e = std::getenv("SUPERMARKET_SAFE_AREA")) {
    Rect r;
    char tail = 0;
    // The extra %c catches trailing text: "0,0,10,20px" converts five items, not four, and is
    // rejected.
    if (std::sscanf(e, "%f,%f,%f,%f%c", &r.x, &r.y, &r.w, &r.h, &tail) == 4 && r.w > 0 && r.h > 0) return r;
    Log::Error(std::string("SUPERMARKET_SAFE_AREA must be \"x,y,w,h\", got \"") + e + "\"");
  }
  return Rect{0, 0, float(g_w), float(g_h)};
}
void Screen::setSize(int w, int h) {
  // One bad dimension rejects both, so the stored pair stays positive.
  if (w <= 0 || h <= 0) return;
  g_w = w;
  g_h = h;
}
void Screen::setSafeArea(Rect r) {
  g_safe = r;
  g_safeSet = true;
}
void Screen::resetSafeArea() { g_safeSet = false; }

}  // namespace eng
