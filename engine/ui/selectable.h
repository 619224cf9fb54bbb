#pragma once
// Base of pressable UI (buttons, sliders): interactable flag, the graphic that takes the
// pointer (its own object's image or text), and the pressed and disabled tints.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Graphic;

class Selectable : public Component {
 public:
  bool interactable = true;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Enabled, interactable, active in the hierarchy.
  bool isInteractable() const;
  bool pressed() const { return pressed_; }
  // The tint the UI multiplies this object's graphic by.
  Color stateTint() const;
  Graphic* targetGraphic() const;

  // Pointer events from the UI system (reference-screen pixels).
  virtual void pointerDown(Vec2 screen) {
    pressed_ = true;
    (void)screen;
  }
  virtual void pointerDrag(Vec2 /*screen*/) {}
  // over: the pointer is still over this object when it lifts.
  virtual void pointerUp(Vec2 /*screen*/, bool /*over*/) { pressed_ = false; }
  void OnDisable() override { pressed_ = false; }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("interactable", &Selectable::interactable);
    b.field("pressedColor", &Selectable::pressedColor);
    b.field("disabledColor", &Selectable::disabledColor);
  }

 protected:
  bool pressed_ = false;
};

}  // namespace eng
