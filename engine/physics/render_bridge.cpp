// The render side of physics. engine/render has no pixel access for sprites yet: a sprite-shaped
// polygon takes the sprite's full rectangle (solid sprites: when they are not fully clear).
// TODO(render): read the sprite's alpha once render offers its pixels.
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
  Vec2 size = s->size();
  out.width = std::clamp(static_cast<int>(size.x + 0.5f), 1, 1024);
  out.height = std::clamp(static_cast<int>(size.y + 0.5f), 1, 1024);
  out.pixelsPerUnit = s->pixelsPerUnit() * out.width / std::max(size.x, 1.0f);
  out.pivot = s->pivot();
  uint8_t a = 255;
  if (s->solid()) a = static_cast<uint8_t>(std::clamp(s->solidColor().a, 0.0f, 1.0f) * 255);
  out.alpha.assign(static_cast<size_t>(out.width) * out.height, a);
  return true;
}

}  // namespace eng
