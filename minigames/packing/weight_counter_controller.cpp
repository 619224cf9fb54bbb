#include "minigames/packing/weight_counter_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "minigames/packing/packing_helpers.h"
#include "minigames/packing/weight_counter_static_class.h"

using eng::Color;
using eng::Log;
using Static = WeightCounterStaticClass;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlack{0, 0, 0, 1};

// The weight of this level's item, or -1 (with an error line) when none is chosen.
int ItemWeight() {
  int i = Static::cur_sel_Item;
  // Catalogue weights are positive, which leaves -1 free to mean that no item is chosen.
  if (i >= 0 && i < static_cast<int>(Static::item_Weight.size())) return Static::item_Weight[i];
  Log::Error("WeightCounterController: no item chosen for this level (" + std::to_string(i) + ")");
  return -1;
}

}  // namespace

void WeightCounterController::Awake() {
  // The first hub to wake keeps the shared reference; a later one destroys itself and leaves that
  // reference alone.
  if (instance && instance.get() != this) {
    eng::Engine::Current()->destroy(this);
    return;
  }
  instance = eng::Ref<WeightCounterController>(this);
}

void WeightCounterController::Start() {
  if (instance.get() != this) return;  // a second hub, going away
  // The flags outlive the store; a level left by the home button would otherwise start the
  // next visit's station half played (a pack out, its button dead).
  Static::ResetFlags();
  // ResetFlags does not touch the level count, so it is set separately.
  Static::total_Lvl = Static::kLevelsAfterFirst;
  if (items.itemsSprites.empty()) {
    Log::Error("WeightCounterController: no item pictures left for a level");
    return;
  }
  items.ShowRandomlyItem(eng::DecorRandom().Range(0, static_cast<int>(items.itemsSprites.size())));
  items.EndingAnimationForPackingItems();
}

void WeightCounterController::UpdateWeightOnScreen(const std::string& invokeFunctionName) {
  eng::Text* current = weightChecking.currentWeightText.get();
  eng::Text* total = weightChecking.totalWeightText.get();
  const PackingScale& scale = weightChecking.scale;
  if (invokeFunctionName == "addWeightUpdater") {
    Log::Info("Adding Amount");
    isWeightAdded = true;
    InvokeRepeating("addWeightUpdater", kTick, kTick);
    // A count starting at the target is the over-weight one.
    if (current && total && scale.shown() == scale.target()) current->color = kRed;
  } else if (invokeFunctionName == "subtractWeightUpdater") {
    Log::Info("Subtracting Amount");
    isWeightSubtract = true;
    if (current) current->color = kBlack;
    InvokeRepeating("subtractWeightUpdater", kTick, kTick);
    weightChecking.CheckWieghtEqualOrNot();
  } else {
    Log::Error("WeightCounterController: no weight count named \"" + invokeFunctionName + "\"");
  }
}

void WeightCounterController::addWeightUpdater() {
  bool subtracting = isWeightSubtract;
  PackingScale& scale = weightChecking.scale;
  int weight = ItemWeight();
  if (!weightChecking.currentWeightText || weight < 0) {
    if (!weightChecking.currentWeightText)
      Log::Error("WeightCounterController: no current weight label to count on");
    scale.stopUp();
    CancelInvoke("addWeightUpdater");
    isWeightAdded = false;
    return;
  }
  bool ended = scale.tickUp(weight);
  weightChecking.ShowWeight();
  if (ended) {
    CancelInvoke("addWeightUpdater");
    isWeightAdded = false;
    // A running count-down made its own equality test when it started.
    if (!subtracting) weightChecking.CheckWieghtEqualOrNot();
  }
}

void WeightCounterController::subtractWeightUpdater() {
  if (isWeightAdded) return;  // waits for the count-up to end
  PackingScale& scale = weightChecking.scale;
  Log::Info("Subtracting " + std::to_string(scale.counter()));
  int weight = ItemWeight();
  if (!weightChecking.currentWeightText || weight < 0) {
    scale.stopDown();
    isWeightSubtract = false;
    CancelInvoke("subtractWeightUpdater");
    return;
  }
  bool ended = scale.tickDown(weight);
  weightChecking.ShowWeight();
  if (ended) {
    isWeightSubtract = false;
    CancelInvoke("subtractWeightUpdater");
  }
}

void WeightCounterController::OnPressingDoneButton() { resetWeightScene.OnPressingSelectionController(); }
