// The render side of physics: draw order, the camera's mapping and sprites' alpha.
#include "engine/physics/render_bridge.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/run_options.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

namespace {

// Sibling indices from the scene root down; kept objects come after the active scene's.
std::vector<int> HierarchyPath(const SceneObject* o) {
  std::vector<int> path;
  for (const SceneObject* p = o; p; p = p->parent()) path.insert(path.begin(), p->siblingIndex());
  Engine* e = Engine::Current();
  bool kept = e && o->scene() == &e->scenes().kept();
  path.insert(path.begin(), kept ? 1 : 0);
  return path;
}

}  // namespace

bool DrawnAbove(const SceneObject& a, const SceneObject& b) {
  std::vector<SortPlace> pa = SortPlacesOf(a), pb = SortPlacesOf(b);
  for (size_t i = 0; i < pa.size() && i < pb.size(); ++i) {
    if (DrawsBefore(pb[i].level, pa[i].level)) return true;
    if (DrawsBefore(pa[i].level, pb[i].level)) return false;
    // The same group holds both: they sort inside it.
    if (pa[i].owner != pb[i].owner) return HierarchyPath(pa[i].owner) > HierarchyPath(pb[i].owner);
  }
  return HierarchyPath(&a) > HierarchyPath(&b);  // a prefix (an ancestor) compares smaller
}

Vec2 ScreenToWorld(Vec2 screen) {
  if (Camera* cam = Camera::main()) return cam->screenToWorldPoint(screen).xy();
  // No camera: the default view at the origin on the reference screen.
  constexpr float kRefW = kReferenceWidth, kRefH = kReferenceHeight;
  float unitsPerPixel = 2 * Camera::kDefaultOrthographicSize / kRefH;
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
