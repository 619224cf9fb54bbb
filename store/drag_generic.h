#pragma once
// A bare drag: the object follows the finger, keeping its depth, and stays where it is let go.
#include "engine/core/component.h"
#include "engine/core/math.h"

class Drag_Generic : public eng::Component {
 public:
  void OnPointerDown() override;
  void OnPointerDrag() override;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
  }

 private:
  eng::Vec3 screenPoint;  // only z is read, as in ItemDrag
  eng::Vec3 offset;
};
