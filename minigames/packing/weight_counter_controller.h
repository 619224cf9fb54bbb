#pragma once
// The packing station's hub: holds the records of the scale, the wrapping machine and the label
// machine, starts each level and runs the scale's count up and down (weightChecking.scale) on
// two repeating timers.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "minigames/packing/code_generating.h"
#include "minigames/packing/items.h"
#include "minigames/packing/reset_weight_scene.h"
#include "minigames/packing/weight_checking.h"
#include "minigames/packing/wrapper_generator.h"

class WeightCounterController : public eng::Component {
 public:
  static inline eng::Ref<WeightCounterController> instance;
  Items items;
  WrapperGenerator wrapperGenerator;
  WeightChecking weightChecking;
  CodeGenerating codeGenerating;
  ResetWeightScene resetWeightScene;
  eng::Ref<eng::SceneObject> itemsDragAnimation;             // shown while the item is dragged
  eng::Ref<eng::SceneObject> codeFingerAnimation;            // points at the printed label
  std::vector<eng::Ref<eng::SceneObject>> clickableButtons;  // named by catalogue index
  bool isWeightAdded = false;
  bool isWeightSubtract = false;

  static constexpr float kTick = 0.01f;

  void Awake() override;
  void Start() override;
  // "addWeightUpdater" counts up by the item's weight, "subtractWeightUpdater" back down.
  void UpdateWeightOnScreen(const std::string& invokeFunctionName);
  void OnPressingDoneButton();

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("items", &WeightCounterController::items);
    b.field("wrapperGenerator", &WeightCounterController::wrapperGenerator);
    b.field("weightChecking", &WeightCounterController::weightChecking);
    b.field("codeGenerating", &WeightCounterController::codeGenerating);
    b.field("resetWeightScene", &WeightCounterController::resetWeightScene);
    b.field("itemsDragAnimation", &WeightCounterController::itemsDragAnimation);
    b.field("codeFingerAnimation", &WeightCounterController::codeFingerAnimation);
    b.field("clickableButtons", &WeightCounterController::clickableButtons);
    b.field("isWeightAdded", &WeightCounterController::isWeightAdded);
    b.field("isWeightSubtract", &WeightCounterController::isWeightSubtract);
    b.method("UpdateWeightOnScreen", &WeightCounterController::UpdateWeightOnScreen);
    b.method("OnPressingDoneButton", &WeightCounterController::OnPressingDoneButton);
    b.method("addWeightUpdater", &WeightCounterController::addWeightUpdater);
    b.method("subtractWeightUpdater", &WeightCounterController::subtractWeightUpdater);
  }

 private:
  void addWeightUpdater();
  void subtractWeightUpdater();
};
