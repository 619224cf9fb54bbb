#pragma once
// The station's draggable item: carried 200 pixels above the finger, dropped into the open bag
// on the scale, otherwise it falls and snaps home.
#include "engine/core/scene_object.h"
#include "minigames/conveyor/drag.h"

class FuritDrag : public Drag {
 public:
  bool isDragging = false;

  static constexpr float kAboveFinger = 200;  // reference-screen pixels

  void Start() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  template <class B>
  static void Reflect(B& b) {
    Drag::Reflect(b);
    b.field("isDragging", &FuritDrag::isDragging);
  }

 private:
  eng::Vec3 startPosition;
  bool isCheck = false;  // dropped into the bag during this touch
  eng::Ref<eng::SceneObject> finger_animation;

  void FallHome();
};
