/*
 * Enters the packing station's component classes in the type registry, each under a fixed text
 * name.
 */
#include "minigames/packing/register_packing.h"

#include "minigames/packing/button_press_to_generate_code.h"
#include "minigames/packing/code_select_button.h"
#include "minigames/packing/fruit_drag.h"
#include "minigames/packing/weight_counter_controller.h"
#include "minigames/packing/weight_gauge.h"
#include "minigames/packing/wrapper_button_script.h"
#include "minigames/packing/wrapper_drag.h"

void RegisterPacking(eng::TypeRegistry& types) {
  // The strings must match the scene data letter for letter, odd spellings such as "FuritDrag"
  // included. A class can be renamed freely as long as its string stays.
  types.add<WeightCounterController>("WeightCounterController");
  types.add<FuritDrag>("FuritDrag");
  types.add<WrapperDrag>("WrapperDrag");
  types.add<WrapperButtonScript>("WrapperButtonScript");
  types.add<ButtonPressToGenerateCode>("ButtonPressToGenerateCode");
  types.add<CodeSelectButton>("CodeSelectButton");
  types.add<WeightGauge>("WeightGauge");
}
