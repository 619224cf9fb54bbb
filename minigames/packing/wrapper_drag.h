#pragma once
// The plastic pack while it can be dragged: shown as the open bag on top while the finger
// carries it, snapped back to the mouth on release, and onto the scale when it touches it.
#include "engine/core/math.h"
#include "minigames/conveyor/drag.h"

class WrapperDrag : public Drag {
 public:
  eng::Vec3 startPosition;  // in front of the machine's mouth

  void Start() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  template <class B>
  static void Reflect(B& b) {
    Drag::Reflect(b);
    b.field("startPosition", &WrapperDrag::startPosition);
  }

 private:
  bool _isDragging = false;
};
