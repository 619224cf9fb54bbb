/*
 * Handles a press on a numbered key: the key whose number equals cur_sel_Item prints the label
 * once the shown weight equals the target, and a press before the weights match paints both weight
 * texts red for kFlashSeconds.
 */
#include "minigames/packing/button_press_to_generate_code.h"

#include "minigames/packing/packing_helpers.h"
#include "minigames/packing/weight_counter_controller.h"
#include "minigames/packing/weight_counter_static_class.h"

using Static = WeightCounterStaticClass;

namespace {

void Paint(WeightChecking& w, eng::Color c) {
  if (w.currentWeightText) w.currentWeightText->color = c;
  if (w.totalWeightText) w.totalWeightText->color = c;
}

}  // namespace

void ButtonPressToGenerateCode::OnPointerDown() {
  packing::Sfx("Candy button 3");
  if (!packing::ParseInt(gameObject().name(), bt_nam, "a label key's name")) return;
  WeightCounterController* hub = WeightCounterController::instance.get();
  if (!hub) return;
  WeightChecking& w = hub->weightChecking;
  bool match = w.currentWeightText && w.totalWeightText && w.scale.shown() == w.scale.target();
  // Set by whichever key is pressed at the right weight and not cleared here, so a wrong key
  // pressed then gives no red flash.
  if (match) Static::isWieghtEqual = true;
  if (match && Static::isWieghtEqual && !Static::isCodeGenerated && bt_nam == Static::cur_sel_Item) {
    hub->codeGenerating.OnPressingSelctedItemButton();
    packing::Show(hub->codeFingerAnimation.get());
    return;
  }
  if (!Static::isWieghtEqual && !Static::isCodeGenerated) {
    Paint(w, {1, 0, 0, 1});
    Invoke("resetButtonForColor", kFlashSeconds);
  }
}

// Runs two seconds after the press, so the hub is looked up again in case it has gone.
void ButtonPressToGenerateCode::resetButtonForColor() {
  if (WeightCounterController* hub = WeightCounterController::instance.get())
    Paint(hub->weightChecking, {0, 0, 0, 1});
}
