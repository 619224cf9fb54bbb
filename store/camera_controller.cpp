/*
 * Works out how far the camera may move sideways from the shown view and the background's centre
 * and width. Awake copies bg into bgTransform, and only that copy is read, so a bg assigned later
 * has no effect. If a reference is missing, an error is logged and the old limits stay.
 */
#include "store/camera_controller.h"

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "store/street_rules.h"

void CameraController::Awake() { bgTransform = bg; }

void CameraController::SetCameraRelatedSettings() {
  eng::SpriteRenderer* renderer = bgTransform ? bgTransform->getComponent<eng::SpriteRenderer>() : nullptr;
  if (!refCamera || !renderer) {
    eng::Log::Error("CameraController on " + gameObject().path() +
                    " needs refCamera and a bg with a sprite renderer");
    return;
  }
  float width = renderer->bounds().size.x;
  // The half-height actually shown: a screen taller than 16:9 shows more than orthographicSize.
  store::CameraLimits l = store::ComputeCameraLimits(
      refCamera->shownHalfHeight(), static_cast<float>(eng::Screen::width()),
      static_cast<float>(eng::Screen::height()), bgTransform->transform().position().x, width);
  minimum_CameraX = l.minimum;
  maximum_CameraX = l.maximum;
}
