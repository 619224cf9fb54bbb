#include "engine/render/screen.h"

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
Rect Screen::safeArea() { return g_safeSet ? g_safe : Rect{0, 0, float(g_w), float(g_h)}; }
void Screen::setSize(int w, int h) {
  g_w = w;
  g_h = h;
}
void Screen::setSafeArea(Rect r) {
  g_safe = r;
  g_safeSet = true;
}
void Screen::resetSafeArea() { g_safeSet = false; }

}  // namespace eng
