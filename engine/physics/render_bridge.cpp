// The render side of physics: draw order, the camera's mapping and sprites' alpha.
#include "engine/physics/render_bridge.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

SortKey RendererSortKey(const SceneObject& obj) {
  const SpriteRenderer* r = obj.getComponent<SpriteRenderer>();
  if (!r) return {};
  return {SortingLayers::Value(r->sortingLayerName), r->sortingOrder};
}

Vec2 ScreenToWorld(Vec2 screen) {
  if (Camera* cam = Camera::main()) return cam->screenToWorldPoint(screen).xy();
  // No camera: the default view (orthographic size 5 at the origin, 1280x720 reference pixels).
  constexpr float kHalfHeight = 5, kRefW = 1280, kRefH = 720;
  float unitsPerPixel = 2 * kHalfHeight / kRefH;
  return {(screen.x - kRefW / 2) * unitsPerPixel, (kRefH / 2 - screen.y) * unitsPerPixel};
}

bool SpriteAlphaOf(const SceneObject& obj, AlphaMask& out) {
  const SpriteRenderer* r = obj.getComponent<SpriteRenderer>();
  const Sprite* s = r ? r->sprite : nullptr;
  if (!s) return false;
  // A collider needs the shape, not the detail: a few hundred pixels a side is plenty.
  constexpr int kMaxSide = 256;
  if (!s->alphaMask(kMaxSide, out.width, out.height, out.alpha)) return false;
  out.pixelsPerUnit = s->pixelsPerUnit() * out.width / std::max(s->size().x, 1.0f);
  out.pivot = s->pivot();
  return true;
}

}  // namespace eng
