/*
 * Relays a press to a method named in the scene data, then pulses the sprite if canScale is set. A
 * press the UI blocks does neither, and the pulse runs even when the relay has no target.
 */
#include "feedback/item_click_custom.h"

#include "feedback/my_button.h"
#include "feedback/press_guard.h"

void ItemClickCustum::OnPointerDown() {
  if (PressBlockedByUI()) return;
  RelayPress(*this, targetObject.get(), methodName, eng::Arg{parameterInt});
  if (canScale) StartCoroutine(PressPulse());
}

std::string ItemClickCustum::LoadProblem() const {
  return RelayProblem(targetObject.get(), methodName, eng::Arg{parameterInt});
}

eng::Routine ItemClickCustum::PressPulse() {
  transform().setLocalScale({1.1f, 1.1f, 1});
  co_await eng::WaitForSeconds(0.2f);
  transform().setLocalScale({1, 1, 1});  // unit scale, whatever it was before the press
}
