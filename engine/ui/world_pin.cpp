/*
 * Puts a UI rectangle's pivot on the screen point of a world object by running the layout
 * backwards. The point goes from world to screen pixels, to canvas units, to the parent's frame;
 * what the anchors and the local position add is then taken off, leaving anchoredPosition. The
 * anchor arithmetic must match the layout in RectTransform.
 */
#include "engine/ui/world_pin.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void WorldPin::place() {
  auto* rt = gameObject().getComponent<RectTransform>();
  Camera* cam = Camera::main();
  SceneObject* t = target.get();
  if (!rt || !cam || !t) return;
  Canvas* canvas = rt->canvas();
  float k = canvas ? canvas->scaleFactor() : 1.0f;
  float h = Canvas::ScreenSize().y;
  // Flips y as well as scaling: with h 720 and k 2, screen (200, 120) becomes canvas (100, 300).
  auto toCanvas = [&](Vec2 screen) { return Vec2{screen.x / k, (h - screen.y) / k}; };
  Vec3 at = t->transform().position();
  Vec2 c = toCanvas(cam->worldToScreenPoint(at));
  // Into the parent's frame, then relative to the point the anchors and pivot give.
  Rect parent{0, 0, 0, 0};
  Affine2 parentToCanvas;
  RectTransform* prt = nullptr;
  for (SceneObject* p = gameObject().parent(); p && !prt; p = p->parent())
    prt = p->getComponent<RectTransform>();
  if (prt) {
    parent = prt->rect();
    parentToCanvas = prt->localToCanvas();
  } else {
    Vec2 s = canvas ? canvas->size() : Canvas::ScreenSize();
    parent = {0, 0, s.x, s.y};
  }
  Vec2 local = parentToCanvas.inverse().apply(c);
  Vec2 amin{parent.x + rt->anchorMin.x * parent.w, parent.y + rt->anchorMin.y * parent.h};
  Vec2 amax{parent.x + rt->anchorMax.x * parent.w, parent.y + rt->anchorMax.y * parent.h};
  Vec2 ref{amin.x + (amax.x - amin.x) * rt->pivot.x, amin.y + (amax.y - amin.y) * rt->pivot.y};
  rt->anchoredPosition = local - ref - transform().localPosition().xy();
  if (unitsAtScaleOne > 0) {
    // Measures one local unit along the target's y axis; if it shows as 150 canvas units and
    // unitsAtScaleOne is 100, the scale is 1.5.
    Vec2 up = t->transform().worldMatrix().apply({0, 1});
    float units = (toCanvas(cam->worldToScreenPoint({up.x, up.y, at.z})) - c).length();
    float s = units / unitsAtScaleOne;
    transform().setLocalScale({s, s, 1});
  }
}

}  // namespace eng
