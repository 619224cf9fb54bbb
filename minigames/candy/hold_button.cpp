#include "minigames/candy/hold_button.h"

void HoldButton::pointerDown(eng::Vec2 screen) {
  Selectable::pointerDown(screen);
  eng::InvokeBindings(onDown);
}

void HoldButton::pointerUp(eng::Vec2 screen, bool over) {
  // Read before the base call, which may clear pressed_, so that onUp runs only if the button was
  // held.
  bool wasHeld = pressed_;
  Selectable::pointerUp(screen, over);
  if (wasHeld) eng::InvokeBindings(onUp);
}

void HoldButton::OnDisable() {
  bool wasHeld = pressed_;
  Selectable::OnDisable();
  if (wasHeld) eng::InvokeBindings(onUp);
}
