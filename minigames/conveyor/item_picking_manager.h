#pragma once
// The conveyor game's manager: starts the hint and the belt, and the done button's way back
// out of the fruit section behind the store's fade.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "minigames/conveyor/hint_generating.h"
#include "minigames/conveyor/items_movements.h"
#include "minigames/conveyor/random_fruit_level.h"
#include "store/selection_controller.h"

class ItemPickingManager : public eng::Component {
 public:
  ItemsMovements itemsMovements;
  HintGenerating hintGenerating;
  eng::Ref<SelectionController> selectionController;
  eng::Ref<RandomlyFuritLvl> randomlyFuritLvl;
  eng::Ref<eng::SceneObject> winning_Panel;  // hidden by the done button

  static inline eng::Ref<ItemPickingManager> instance;
  // From the win until the done button; outlives the scene like the instance.
  static inline bool isLevelComplete = false;

  void Awake() override;
  void Start() override;
  void OnPressingDoneButton();

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("itemsMovements", &ItemPickingManager::itemsMovements);
    b.field("hintGenerating", &ItemPickingManager::hintGenerating);
    b.field("selectionController", &ItemPickingManager::selectionController);
    b.field("randomlyFuritLvl", &ItemPickingManager::randomlyFuritLvl);
    b.field("winning_Panel", &ItemPickingManager::winning_Panel);
    b.staticField("isLevelComplete", &ItemPickingManager::isLevelComplete);
    b.method("OnPressingDoneButton", &ItemPickingManager::OnPressingDoneButton);
  }
};
