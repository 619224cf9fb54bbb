#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace eng {
namespace {
void Layout(const RectTransform& t, const Rect& parent, Vec2& size, Vec2& pivotPos) {
  Vec2 amin{parent.x + t.anchorMin.x * parent.w, parent.y + t.anchorMin.y * parent.h};
  Vec2 amax{parent.x + t.anchorMax.x * parent.w, parent.y + t.anchorMax.y * parent.h};
  size = (amax - amin) + t.sizeDelta;
  Vec2 ref{amin.x + (amax.x - amin.x) * t.pivot.x, amin.y + (amax.y - amin.y) * t.pivot.y};
  pivotPos = ref + t.anchoredPosition;
}

// The whole screen in canvas units, origin at its lower-left corner.
Rect ScreenFrame(const RectTransform& self) {
  Canvas* c = self.canvas();
  Vec2 s = c ? c->size() : Canvas::ScreenSize();
  return {0, 0, s.x, s.y};
}

// The parent's rectangle (relative to its pivot) and its local-to-canvas map. A canvas is laid
// out on the screen by its own anchors; no UI parent at all, or a ScreenAnchors on the object,
// gives the whole screen with its origin at the lower-left corner.
void ParentFrame(const RectTransform& self, Rect& rect, Affine2& toCanvas) {
  toCanvas = {};
  if (!self.gameObject().getComponent<ScreenAnchors>()) {
    for (SceneObject* p = self.gameObject().parent(); p; p = p->parent()) {
      if (auto* rt = p->getComponent<RectTransform>()) {
        rect = rt->rect();
        toCanvas = rt->localToCanvas();
        return;
      }
      if (p->getComponent<Canvas>()) break;  // a canvas without a rectangle: the whole screen
    }
  }
  rect = ScreenFrame(self);
}
}  // namespace

Canvas* RectTransform::canvas() const {
  for (SceneObject* o = &gameObject(); o; o = o->parent())
    if (auto* c = o->getComponent<Canvas>()) return c;
  return nullptr;
}

Rect RectTransform::rect() const {
  Rect pr;
  Affine2 pm;
  if (gameObject().getComponent<Canvas>())
    pr = ScreenFrame(*this);
  else
    ParentFrame(*this, pr, pm);
  Vec2 size, pos;
  Layout(*this, pr, size, pos);
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine2 RectTransform::localToCanvas() const {
  Rect pr;
  Affine2 pm;
  Vec2 size, pos;
  if (gameObject().getComponent<Canvas>()) {
    // The canvas stands where its anchors put it; its own transform does not move it.
    Layout(*this, ScreenFrame(*this), size, pos);
    return Affine2::TRS(pos, 0, {1, 1});
  }
  ParentFrame(*this, pr, pm);
  Layout(*this, pr, size, pos);
  const Transform& tr = transform();
  Vec3 lp = tr.localPosition(), ls = tr.localScale();
  return pm * Affine2::TRS(pos + lp.xy(), tr.localEulerAngles().z, ls.xy());
}

Vec2 RectTransform::offsetMin() const {
  Vec2 size = sizeDelta;
  return {anchoredPosition.x - size.x * pivot.x, anchoredPosition.y - size.y * pivot.y};
}
Vec2 RectTransform::offsetMax() const {
  Vec2 size = sizeDelta;
  return {anchoredPosition.x + size.x * (1 - pivot.x), anchoredPosition.y + size.y * (1 - pivot.y)};
}
void RectTransform::setOffsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  sizeDelta = sizeDelta - d;
  anchoredPosition = anchoredPosition + Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}
void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  sizeDelta = sizeDelta + d;
  anchoredPosition = anchoredPosition + Vec2{d.x * pivot.x, d.y * pivot.y};
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
  Rect r = rect();
  Affine2 m = localToCanvas();
  Canvas* c = canvas();
  float k = c ? c->scaleFactor() : 1.0f;
  float h = Canvas::ScreenSize().y;
  auto S = [&](Vec2 p) {
    Vec2 q = m.apply(p);
    return Vec2{q.x * k, h - q.y * k};
  };
  return {S({r.x, r.y + r.h}), S({r.x + r.w, r.y + r.h}), S({r.x + r.w, r.y}), S({r.x, r.y})};
}

Vec2 RectTransform::screenCenter() const {
  auto c = screenCorners();
  return (c[0] + c[2]) * 0.5f;
}

bool RectTransform::containsScreenPoint(Vec2 s) const {
  auto q = screenCorners();
  // A rectangle scaled to nothing (popping in from 0) covers no point; without this test every
  // edge is a point and every tap on the screen would land on it.
  float area2 = (q[2].x - q[0].x) * (q[3].y - q[1].y) - (q[3].x - q[1].x) * (q[2].y - q[0].y);
  if (std::abs(area2) < 1e-6f) return false;
  // Inside a convex quad: the same side of every edge.
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = q[i], b = q[(i + 1) % 4];
    float cross = (b.x - a.x) * (s.y - a.y) - (b.y - a.y) * (s.x - a.x);
    if (cross == 0) continue;
    int sg = cross > 0 ? 1 : -1;
    if (sign == 0)
      sign = sg;
    else if (sg != sign)
      return false;
  }
  return true;
}

}  // namespace eng
