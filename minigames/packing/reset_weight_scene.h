#pragma once
// The end of each level, the next level, and the way out of the station after the third.
#include "engine/core/scene_object.h"
#include "minigames/conveyor/random_fruit_level.h"
#include "store/selection_controller.h"

struct ResetWeightScene {
  eng::Ref<eng::SceneObject> winning_panel;
  eng::Ref<SelectionController> selectionController;
  eng::Ref<RandomlyFuritLvl> randomlyFuritLvl;

  void ResetAllStaticBools();
  void OnPressingSelectionController();  // the done button

  template <class B>
  static void Reflect(B& b) {
    b.field("winning_panel", &ResetWeightScene::winning_panel);
    b.field("selectionController", &ResetWeightScene::selectionController);
    b.field("randomlyFuritLvl", &ResetWeightScene::randomlyFuritLvl);
  }

 private:
  void LoadLevelAgain();
};
