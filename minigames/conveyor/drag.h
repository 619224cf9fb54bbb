#pragma once
// The touch base the mini-games' draggable pieces share: press, drag and release on the
// object's 2D collider. The collider router keeps sending the drag and release of a touch
// to the pressed object even when it switches its own collider off during the press.
#include "engine/core/component.h"

class Drag : public eng::Component {
 public:
  void OnPointerDown() override = 0;
  void OnPointerDrag() override = 0;
  void OnPointerUp() override = 0;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
  }
};
