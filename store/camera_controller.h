#pragma once
// The horizontal limits within which the view's centre may move so that it never shows past
// the ends of a background picture. The limits are scene values; SetCameraRelatedSettings
// recomputes them from the camera and the background (scene bindings only; the game keeps
// the stored values).
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

class CameraController : public eng::Component {
 public:
  eng::Ref<eng::Camera> refCamera;
  eng::Ref<eng::SceneObject> bg;  // the background's transform: a sprite renderer pivoted at its centre
  float minimum_CameraX = 0;
  float maximum_CameraX = 0;

  void Awake() override;
  void SetCameraRelatedSettings();

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("refCamera", &CameraController::refCamera);
    b.field("bg", &CameraController::bg);
    b.field("minimum_CameraX", &CameraController::minimum_CameraX);
    b.field("maximum_CameraX", &CameraController::maximum_CameraX);
    b.method("SetCameraRelatedSettings", &CameraController::SetCameraRelatedSettings);
  }

 private:
  eng::Ref<eng::SceneObject> bgTransform;  // working copy of bg, taken when created
};
