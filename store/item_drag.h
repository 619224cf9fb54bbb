#pragma once
// An item the child drags with a finger. On release it glides back to where it was first
// picked up, with its collider off on the way so nothing catches it; a drop target
// (ItemCollision) that it touches while held takes it over instead.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

class ItemDrag : public eng::Component {
 public:
  eng::Vec3 originalPosition;
  eng::Vec3 originalRotation;
  bool isPosSet = false;
  bool isColide = false;                              // held by a finger now
  eng::Ref<eng::SceneObject> myParentAfterCollision;  // landing spot on a drop target; may be empty
  std::string methodAfterCollision;                   // SelectionController method the drop target calls
  bool showIndicator = false;
  eng::Ref<eng::SceneObject> ind;  // hint sprite, opaque while held

  static constexpr float kGlideSeconds = 0.5f;

  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("originalPosition", &ItemDrag::originalPosition);
    b.field("originalRotation", &ItemDrag::originalRotation);
    b.field("isPosSet", &ItemDrag::isPosSet);
    b.field("isColide", &ItemDrag::isColide);
    b.field("myParentAfterCollision", &ItemDrag::myParentAfterCollision);
    b.field("methodAfterCollision", &ItemDrag::methodAfterCollision);
    b.field("showIndicator", &ItemDrag::showIndicator);
    b.field("ind", &ItemDrag::ind);
  }

 private:
  eng::Vec3 screenPoint;  // only z is read: the depth of the finger's world point
  eng::Vec3 offset;
  void SetIndicatorAlpha(float alpha);
};

// The finger's world point at `depth` in front of the main camera (depth 0: the camera's
// own plane, as a component added at run time has it).
eng::Vec3 FingerWorldPoint(float depth);
// Puts an object's sprite, and its direct children's sprites, on a sorting layer.
void SetSortingLayer(eng::SceneObject& obj, const std::string& layer);
