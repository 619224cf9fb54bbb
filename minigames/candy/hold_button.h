#pragma once
// A UI button held down: the finger going down runs the scene's onDown bindings, lifting it
// (over the button or not) runs onUp, so the candy buttons pour only while they are held.
#include <vector>

#include "engine/ui/binding.h"
#include "engine/ui/selectable.h"

class HoldButton : public eng::Selectable {
 public:
  std::vector<eng::BoundCall> onDown;
  std::vector<eng::BoundCall> onUp;

  void pointerDown(eng::Vec2 screen) override;
  void pointerUp(eng::Vec2 screen, bool over) override;
  // A button hidden while held lets go.
  void OnDisable() override;

  template <class B>
  static void Reflect(B& b) {
    Selectable::Reflect(b);
    b.field("onDown", &HoldButton::onDown);
    b.field("onUp", &HoldButton::onUp);
  }
};
