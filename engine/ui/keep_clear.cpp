#include "engine/ui/keep_clear.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

// On the reference screen: x, y of the top-left corner, origin top-left.
Rect ScreenBox(const RectTransform& rt) {
  auto c = rt.screenCorners();
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The shown ones, so an overlay can look every frame without walking the scenes.
std::vector<KeepClear*>& Shown() {
  static std::vector<KeepClear*> shown;
  return shown;
}

std::vector<Rect> ShownKeepClear() {
  std::vector<Rect> out;
  // Past the safe area's top and bottom (a notch, a rounded corner) nothing can be pressed.
  Rect safe = Screen::safeArea();
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (float above = h - (safe.y + safe.h); above > 0) out.push_back({0, 0, w, above});
  if (safe.y > 0) out.push_back({0, h - safe.y, w, safe.y});
  for (KeepClear* k : Shown())
    if (auto* rt = k->gameObject().getComponent<RectTransform>()) out.push_back(ScreenBox(*rt));
  return out;
}

}  // namespace

void KeepClear::OnEnable() { Shown().push_back(this); }

void KeepClear::OnDisable() { std::erase(Shown(), this); }

void KeepClearOf(RectTransform& overlay, bool fromTop) {
  // Flush with its edge first (the edge of its parent: a safe-area panel keeps it off a notch).
  float h = overlay.rect().h;
  overlay.anchoredPosition.y = fromTop ? -h * (1 - overlay.pivot.y) : h * overlay.pivot.y;
  std::vector<Rect> clear = ShownKeepClear();
  Rect box = ScreenBox(overlay);
  if (box.h <= 0 || h <= 0) return;
  float unitsPerPixel = h / box.h;
  // Each step clears one rectangle; rectangles stacked along the edge take a step each.
  for (size_t step = 0; step <= clear.size(); ++step) {
    const Rect* hit = nullptr;
    for (const Rect& r : clear)
      if (Overlap(box, r)) hit = &r;
    if (!hit) return;
    float pixels = fromTop ? hit->y + hit->h - box.y : box.y + box.h - hit->y;
    overlay.anchoredPosition.y += (fromTop ? -pixels : pixels) * unitsPerPixel;
    box = ScreenBox(overlay);
  }
}

void StaysClear::Update() {
  if (auto* rt = gameObject().getComponent<RectTransform>()) KeepClearOf(*rt, fromTop);
}

}  // namespace eng
