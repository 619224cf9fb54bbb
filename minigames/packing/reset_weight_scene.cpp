/*
 * Closes a finished level, then either starts the next one or celebrates the win.
 * ResetAllStaticBools clears the shared flags and the machines' leftovers, then goes by total_Lvl,
 * the count of levels still to come: at zero it shows the winning panel, otherwise LoadLevelAgain
 * draws a new item. Leaving is a separate step: OnPressingSelectionController marks the section
 * completed and hands the scene switch to a fade.
 */
#include "minigames/packing/reset_weight_scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "minigames/minigame_fade.h"
#include "minigames/packing/packing_helpers.h"
#include "minigames/packing/weight_counter_controller.h"
#include "minigames/packing/weight_counter_static_class.h"

using eng::Ref;
using Static = WeightCounterStaticClass;

namespace {}  // namespace

void ResetWeightScene::ResetAllStaticBools() {
  // Starting from kLevelsAfterFirst = 2, the first two calls load a level and bring the count down
  // to 0; the third finds 0 and takes the win branch.
  bool lastLevel = Static::total_Lvl == 0;
  Static::ResetFlags();
  eng::Engine& engine = *eng::Engine::Current();
  eng::SceneObject* machine = engine.scenes().find("code machine");
  // A width of 0 hides the light while its object stays active.
  if (machine && machine->childCount() > 0)
    machine->child(0)->transform().setLocalScale({0, 1.0239f, 1.0239f});
  else
    eng::Log::Error("ResetWeightScene: no shown \"code machine\" with its red light");
  WeightCounterController* hub = WeightCounterController::instance.get();
  if (hub) {
    hub->wrapperGenerator.ResetWrapperOnWeightMachine();
    if (auto* label = packing::RendererOf(hub->codeGenerating.codeObject.get()))
      label->sprite = hub->codeGenerating.currentCodeSprite;
    hub->items.tempForItems = 0;
  }
  if (!lastLevel) {
    LoadLevelAgain();
    Static::total_Lvl -= 1;
    return;
  }
  packing::Show(winning_panel.get());
  if (eng::SceneObject* burst = engine.scenes().find("Complete 1")) {
    if (auto* p = burst->getComponent<eng::ParticleSystem>()) p->Play();
  } else {
    eng::Log::Error("ResetWeightScene: no shown object \"Complete 1\" to celebrate the win");
  }
  packing::Sfx("SceneCompleted");
  // The count is refilled here for another round, since ResetFlags leaves it alone.
  Static::total_Lvl = Static::kLevelsAfterFirst;
}

void ResetWeightScene::LoadLevelAgain() {
  WeightCounterController* hub = WeightCounterController::instance.get();
  if (!hub) return;
  if (hub->items.itemsSprites.empty()) {
    eng::Log::Error("ResetWeightScene: no item pictures left for another level");
    return;
  }
  hub->items.ShowRandomlyItem(eng::DecorRandom().Range(0, static_cast<int>(hub->items.itemsSprites.size())));
  hub->items.EndingAnimationForPackingItems();
}

void ResetWeightScene::OnPressingSelectionController() {
  SelectionController* store = selectionController.get();
  if (!store) {
    eng::Log::Error("ResetWeightScene: no selectionController to leave the fruit section through");
    return;
  }
  auto& sections = store->gamePlayItem.sceneItems;
  if (sections.empty()) return;
  if (kFruitSection < static_cast<int>(sections.size())) sections[kFruitSection].isCompleted = true;

  Ref<SelectionController> storeRef(store);
  Ref<RandomlyFuritLvl> chooser = randomlyFuritLvl;
  // The callback holds Refs and tests each one, because the store or the chooser may be gone by
  // the time the fade runs it.
  auto leave = [storeRef, chooser] {
    if (storeRef) storeRef->SwitchScene(kStreetSection);
    if (chooser) {
      packing::Show(chooser->weight_counter.get(), false);
      packing::Show(chooser->canvas_obj_weig_count.get(), false);
    }
  };
  store->PrepareWayBack();
  LeaveThroughOwnFade(store->fadderImage.get(), leave, "ResetWeightScene");
}
