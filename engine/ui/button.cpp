/*
 * Turns a pointer release into a click and runs that click's calls.
 */
#include "engine/ui/button.h"

namespace eng {

void Button::click() {
  InvokeBindings(onClick);
  // Iterates over a copy, so a listener may add or remove listeners while the loop runs.
  auto listeners = onClickListeners;
  for (auto& f : listeners)
    if (f) f();
}

void Button::pointerUp(Vec2 screen, bool over) {
  Selectable::pointerUp(screen, over);
  if (over && isInteractable()) click();
}

}  // namespace eng
