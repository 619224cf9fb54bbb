#include "minigames/packing/code_select_button.h"

#include "engine/tween/tween.h"
#include "minigames/packing/packing_helpers.h"
#include "minigames/packing/weight_counter_controller.h"
#include "minigames/packing/weight_counter_static_class.h"

void CodeSelectButton::OnPointerDown() {
  if (!WeightCounterStaticClass::isCodeGenerated) return;
  WeightCounterController* hub = WeightCounterController::instance.get();
  // A second tap while the label flies (about 1 s) would end the level once more.
  if (!hub || hub->codeGenerating.labelSent()) return;
  packing::Sfx("Candy button 3");
  hub->codeGenerating.AnimationForCodeAfterGeneration();
  packing::Show(hub->codeFingerAnimation.get(), false);
  for (auto& button : hub->clickableButtons) {
    int number = 0;
    if (button && packing::ParseInt(button->name(), number, "a label key's name") &&
        number == WeightCounterStaticClass::cur_sel_Item)
      eng::Tween::Kill(button);  // the pulse stops where it is
  }
}
