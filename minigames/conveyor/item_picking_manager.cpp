#include "minigames/conveyor/item_picking_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "feedback/audio_manager.h"
#include "minigames/minigame_fade.h"

using eng::Ref;
using eng::Tween;

namespace {

void Hide(eng::SceneObject* obj) {
  if (obj) obj->setActive(false);
}

}  // namespace

void ItemPickingManager::Awake() {
  if (instance && instance.get() != this) {
    eng::Engine::Current()->destroy(this);
    return;
  }
  instance = Ref<ItemPickingManager>(this);
  itemsMovements.owner = Ref<eng::Component>(this);
  // The scene's start value, there from the moment the game shows (the first pick's hint asks
  // it); a text that is no number is named at the first count.
  if (eng::Text* label = hintGenerating.TotalCount.get()) hintGenerating.count.start(label->text);
}

void ItemPickingManager::Start() {
  if (instance.get() != this) return;  // a second manager, going away
  // The flag outlives the store; a game won and left by the home button (not by done) would
  // otherwise start the next visit's belt won, every item untouchable.
  isLevelComplete = false;
  // Taking 0 off draws the first hint without lowering the count.
  hintGenerating.GenerateHintAndUpdateCount(0);
  itemsMovements.ItemsController();
}

void ItemPickingManager::OnPressingDoneButton() {
  for (auto& item : itemsMovements.item)
    if (item) Tween::Kill(item);
  if (AudioManager* a = AudioManager::instance.get()) a->Stop("Conveyor belt");
  Hide(winning_Panel.get());
  SelectionController* store = selectionController.get();
  if (!store) {
    eng::Log::Error("ItemPickingManager: no selectionController to leave the fruit section through");
    isLevelComplete = false;
    return;
  }
  if (kFruitSection < static_cast<int>(store->gamePlayItem.sceneItems.size()))
    store->gamePlayItem.sceneItems[kFruitSection].isCompleted = true;
  isLevelComplete = false;

  Ref<ItemPickingManager> self(this);
  Ref<SelectionController> storeRef(store);
  auto leave = [self, storeRef] {
    if (storeRef) storeRef->SwitchScene(kStreetSection);
    if (self && self->randomlyFuritLvl) {
      Hide(self->randomlyFuritLvl->item_picking.get());
      Hide(self->randomlyFuritLvl->canvas_obj_item_pick.get());
    }
  };
  store->PrepareWayBack();
  LeaveThroughOwnFade(store->fadderImage.get(), leave, "ItemPickingManager");
}
