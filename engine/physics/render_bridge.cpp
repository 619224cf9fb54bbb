// TODO(render): engine/render (SpriteRenderer, Camera, Sprite) is not written yet. Until it is,
// every object sorts as {0, 0} (so hierarchy order alone picks the topmost collider), the
// screen maps through the default view (orthographic size 5 at the origin, 1280x720 reference
// pixels), and sprites have no pixels to shape a polygon from. Wire these three to
// SpriteRenderer's sorting layer/order, Camera::main()->screenToWorldPoint and the sprite's
// alpha once the headers exist.
#include "engine/physics/render_bridge.h"

namespace eng {

SortKey RendererSortKey(const SceneObject&) { return {}; }

Vec2 ScreenToWorld(Vec2 screen) {
  constexpr float kHalfHeight = 5, kRefW = 1280, kRefH = 720;
  float unitsPerPixel = 2 * kHalfHeight / kRefH;
  return {(screen.x - kRefW / 2) * unitsPerPixel, (kRefH / 2 - screen.y) * unitsPerPixel};
}

bool SpriteAlphaOf(const SceneObject&, AlphaMask&) { return false; }

}  // namespace eng
