/*
 * Turns a press into one GenerateWrapper call on the hub, hiding the pointing finger first. The
 * shared isWrapperGenerated flag or a missing hub makes the press do nothing.
 */
#include "minigames/packing/wrapper_button_script.h"

#include "minigames/packing/packing_helpers.h"
#include "minigames/packing/weight_counter_controller.h"
#include "minigames/packing/weight_counter_static_class.h"

void WrapperButtonScript::OnPointerDown() {
  if (WeightCounterStaticClass::isWrapperGenerated) return;
  WeightCounterController* hub = WeightCounterController::instance.get();
  if (!hub) return;
  packing::Show(hub->wrapperGenerator.fingerObj.get(), false);
  hub->wrapperGenerator.GenerateWrapper();
}
