#pragma once
// Everything that takes a press on the reference screen right now, as screen rectangles: UI
// graphics that catch the pointer and enabled 2D colliders seen through the main camera. Two
// of them overlapping means one lies under the other and a tap meant for it goes astray.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace storetest {

struct PressTarget {
  eng::SceneObject* obj = nullptr;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // clipped to the screen
  bool world = false;                    // a collider; else a UI graphic, drawn over the world
  bool presses = true;  // takes the pointer; a UI picture that does not still hides what lies under it
};

namespace detail {

inline void Grow(PressTarget& t, eng::Vec2 p) {
  t.x0 = std::min(t.x0, p.x), t.y0 = std::min(t.y0, p.y);
  t.x1 = std::max(t.x1, p.x), t.y1 = std::max(t.y1, p.y);
}

inline bool ClipToScreen(PressTarget& t) {
  t.x0 = std::max(t.x0, 0.0f), t.y0 = std::max(t.y0, 0.0f);
  t.x1 = std::min(t.x1, 1280.0f), t.y1 = std::min(t.y1, 720.0f);
  return t.x1 > t.x0 && t.y1 > t.y0;
}

inline void Collect(eng::SceneObject* obj, const eng::Affine2& toScreen, std::vector<PressTarget>& out) {
  if (!obj->activeSelf()) return;
  for (auto& c : obj->components()) {
    PressTarget t{obj, 1e9f, 1e9f, -1e9f, -1e9f};
    // A label drawn on a machine is part of it; a picture (image) over a collider hides it.
    bool picture = dynamic_cast<eng::Image*>(c.get()) != nullptr;
    if (auto* g = dynamic_cast<eng::Graphic*>(c.get());
        g && g->enabled() && (g->raycastTarget || (picture && g->color.a > 0))) {
      auto* rt = g->rectTransform();
      if (!rt) continue;
      t.presses = g->raycastTarget;
      for (eng::Vec2 p : rt->screenCorners()) Grow(t, p);
    } else if (auto* col = dynamic_cast<eng::Collider2D*>(c.get()); col && col->enabled()) {
      t.world = true;
      std::vector<eng::ShapePiece> pieces;
      col->pieces(pieces);
      eng::Affine2 m = toScreen * obj->transform().worldMatrix();
      for (const auto& piece : pieces) {
        if (piece.circle) {
          for (eng::Vec2 d : {eng::Vec2{1, 0}, eng::Vec2{-1, 0}, eng::Vec2{0, 1}, eng::Vec2{0, -1}})
            Grow(t, m.apply({piece.center.x + d.x * piece.radius, piece.center.y + d.y * piece.radius}));
        } else {
          for (eng::Vec2 p : piece.points) Grow(t, m.apply(p));
        }
      }
    } else {
      continue;
    }
    if (ClipToScreen(t)) out.push_back(t);
  }
  for (auto& ch : obj->children()) Collect(ch.get(), toScreen, out);
}

inline bool Inside(eng::SceneObject* maybeChild, eng::SceneObject* parent) {
  for (eng::SceneObject* o = maybeChild; o; o = o->parent())
    if (o == parent) return true;
  return false;
}

}  // namespace detail

inline std::vector<PressTarget> PressTargets(eng::Engine& engine) {
  std::vector<PressTarget> out;
  eng::Camera* cam = eng::Camera::main();
  eng::Affine2 toScreen = cam ? cam->worldToScreenMatrix() : eng::Affine2{};
  if (eng::Scene* s = engine.scenes().active())
    for (auto& r : s->roots()) detail::Collect(r.get(), toScreen, out);
  return out;
}

// "A over B" lines for every two press targets that share more than `slack` pixels each way
// (an object and its own children are one target).
inline std::vector<std::string> Overlaps(const std::vector<PressTarget>& targets, float slack = 1) {
  std::vector<std::string> found;
  for (size_t i = 0; i < targets.size(); ++i)
    for (size_t j = i + 1; j < targets.size(); ++j) {
      const PressTarget &a = targets[i], &b = targets[j];
      if (detail::Inside(a.obj, b.obj) || detail::Inside(b.obj, a.obj)) continue;
      // Two pictures of the UI may lie on each other; a UI picture over a collider hides it.
      bool matters = (a.presses && b.presses) || (!a.presses && b.world) || (!b.presses && a.world);
      if (!matters) continue;
      float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
      float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
      if (w > slack && h > slack) found.push_back(a.obj->path() + " / " + b.obj->path());
    }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace storetest
