#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/run_options.h"
#include "engine/core/scene_object.h"
#include "engine/render/screen.h"

namespace eng {
namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> list;  // enabled cameras, in the order they were enabled
  return list;
}
}  // namespace

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() {
  auto& l = Cameras();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Camera::~Camera() { OnDisable(); }  // a scene torn down without disabling must not leave it listed

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::viewHalfHeight() const {
  float zoom = 1;
  if (auto* z = gameObject().getComponent<CameraZoom>(); z && z->zoomFactor > 1e-4f) zoom = z->zoomFactor;
  return orthographicSize / zoom;
}

float Camera::aspect() const { return float(Screen::width()) / float(Screen::height()); }
// A screen pixel is the same size of world on every screen; a taller or wider screen shows more.
float Camera::unitsPerPixel() const { return 2 * viewHalfHeight() / kReferenceHeight; }
float Camera::shownHalfHeight() const { return unitsPerPixel() * Screen::height() * 0.5f; }
float Camera::viewHalfWidth() const { return unitsPerPixel() * Screen::width() * 0.5f; }

Affine2 Camera::worldToScreenMatrix() const {
  Vec3 p = transform().position();
  float k = 1.0f / unitsPerPixel();
  return {k, 0, 0, -k, Screen::width() * 0.5f - p.x * k, Screen::height() * 0.5f + p.y * k};
}

Vec3 Camera::screenToWorldPoint(Vec2 s) const {
  Vec2 w = worldToScreenMatrix().inverse().apply(s);
  return {w.x, w.y, 0};
}

Vec2 Camera::worldToScreenPoint(Vec3 world) const { return worldToScreenMatrix().apply(world.xy()); }

}  // namespace eng
