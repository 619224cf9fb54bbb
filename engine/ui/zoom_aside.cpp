/*
 * Blends a UI rectangle between the pose saved in Awake and a zoomed pose, starting from the saved
 * one on each call so nothing accumulates.
 */
#include "engine/ui/zoom_aside.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void ZoomAside::Awake() {
  if (auto* rt = gameObject().getComponent<RectTransform>()) restPosition_ = rt->anchoredPosition;
  restScale_ = transform().localScale();
}

void ZoomAside::follow() {
  auto* rt = gameObject().getComponent<RectTransform>();
  Camera* cam = Camera::main();
  if (!rt || !cam) return;
  auto* z = cam->gameObject().getComponent<CameraZoom>();
  float zoom = z ? z->zoomFactor : 1.0f;
  // With fullZoom 1.6, zoom 1.3 gives 0.5. A fullZoom of 1 or less gives 0, avoiding a division by
  // zero.
  float t = fullZoom > 1 ? Clamp01((zoom - 1) / (fullZoom - 1)) : 0.0f;
  rt->anchoredPosition = restPosition_ + (zoomedPosition - restPosition_) * t;
  transform().setLocalScale(Lerp(restScale_, restScale_ * zoomedScale, t));
}

}  // namespace eng
