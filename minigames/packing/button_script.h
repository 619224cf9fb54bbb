#pragma once
// The press base of the packing station's buttons: a finger going down on the object's 2D
// collider presses it.
#include "engine/core/component.h"

class ButtonScript : public eng::Component {
 public:
  void OnPointerDown() override = 0;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
  }
};
