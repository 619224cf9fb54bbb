#pragma once
// A UI button: a press and a release over it (while interactable) is a click, which calls the
// scene's onClick bindings, then listeners added by code. The event system's selected object
// is the button's object from the press on, so a bound method can ask which button it was.
#include <functional>
#include <vector>

#include "engine/ui/binding.h"
#include "engine/ui/selectable.h"

namespace eng {

class Button : public Selectable {
 public:
  std::vector<BoundCall> onClick;
  std::vector<std::function<void()>> onClickListeners;

  void addListener(std::function<void()> f) { onClickListeners.push_back(std::move(f)); }
  void removeAllListeners() { onClickListeners.clear(); }
  // Runs the click as if pressed (bindings, then listeners).
  void click();
  void pointerUp(Vec2 screen, bool over) override;

  template <class B>
  static void Reflect(B& b) {
    Selectable::Reflect(b);
    b.field("onClick", &Button::onClick);
    b.method("Press", &Button::click);
  }
};

}  // namespace eng
