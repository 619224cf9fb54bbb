#pragma once
// A UI arrow that is held rather than clicked: a finger going down on it calls the bound
// methods with true, lifting it (over the arrow or not) calls them with false. The street's
// walking arrows use it, so the shopper walks for exactly as long as the arrow is held.
#include <vector>

#include "engine/ui/binding.h"
#include "engine/ui/selectable.h"

class ArrowHold : public eng::Selectable {
 public:
  std::vector<eng::BoundCall> onHold;  // each gets true on press and false on release

  void pointerDown(eng::Vec2 screen) override {
    Selectable::pointerDown(screen);
    eng::InvokeBindings(onHold, eng::Arg(true));
  }
  void pointerUp(eng::Vec2 screen, bool over) override {
    Selectable::pointerUp(screen, over);
    eng::InvokeBindings(onHold, eng::Arg(false));
  }
  // A hidden or disabled arrow must not leave the walk running.
  void OnDisable() override {
    bool wasHeld = pressed();
    Selectable::OnDisable();
    if (wasHeld) eng::InvokeBindings(onHold, eng::Arg(false));
  }

  template <class B>
  static void Reflect(B& b) {
    Selectable::Reflect(b);
    b.field("onHold", &ArrowHold::onHold);
  }
};
