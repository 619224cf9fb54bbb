/*
 * Sets the level's target weight, keeps the labels on the scale's numbers and moves the dragged
 * item after a drop. An item that lands in a bag slot goes through AnimationBeforeOverWeight,
 * which starts the count up and sends it home for the next drag. One too many goes through
 * AnimationAfterOverWeighted, which lifts it, starts the count down and then sends it home. The
 * hub calls ShowWeight as it counts, and CheckWieghtEqualOrNot to test the target and set the
 * matching label button pulsing.
 */
#include "minigames/packing/weight_checking.h"

#include "engine/core/index_guard.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "feedback/tween_animation_class.h"
#include "minigames/packing/fruit_drag.h"
#include "minigames/packing/packing_helpers.h"
#include "minigames/packing/weight_counter_controller.h"
#include "minigames/packing/weight_counter_static_class.h"

using ClassForAnimation::TweenAnimationClass;
using eng::Ease;
using eng::LoopType;
using eng::Ref;
using eng::SceneObject;
using Static = WeightCounterStaticClass;

namespace {

// Home again, ready for the next drag: at its place, growing back, with a new trigger.
void BackHome(SceneObject& item, eng::Vec3 home, int order) {
  item.transform().setLocalPosition(home);
  eng::Tween::Scale(&item, eng::Vec3{1, 1, 1}, 0.1f);
  packing::SetGroupOrder(&item, order);
}

void MakeDraggable(SceneObject& item) {
  packing::AddTriggerBox(item);
  item.addComponent<FuritDrag>();
}

}  // namespace

void WeightChecking::GetTotalWeight() {
  // ResetFlags leaves cur_sel_Item at -1, which the range test turns away; the previous target and
  // its label then stay.
  int i = Static::cur_sel_Item;
  if (!eng::InRange(Static::item_Weight, i)) {
    eng::Log::Error("WeightChecking: no catalogue item " + std::to_string(i) + " to weigh");
    return;
  }
  // An item of weight 60 gives a target of 180, reached with three of them in the bag.
  scale.setTarget(Static::item_Weight[i] * 3);
  if (totalWeightText) totalWeightText->text = std::to_string(scale.target());
}

void WeightChecking::ShowWeight() {
  if (currentWeightText) currentWeightText->text = std::to_string(scale.shown());
}

bool WeightChecking::CheckWieghtEqualOrNot() {
  if (!currentWeightText || !totalWeightText) return false;
  // An over-weight scale passes too: 240 shown against a target of 180 counts as reached.
  if (!scale.reached()) return false;
  eng::Log::Info("Weight is Equal");
  Static::isWieghtEqual = true;
  if (WeightCounterController* hub = WeightCounterController::instance.get()) {
    for (auto& button : hub->clickableButtons) {
      int number = 0;
      if (!button || !packing::ParseInt(button->name(), number, "a label button's name")) continue;
      if (number != Static::cur_sel_Item) continue;
      // Any earlier endless pulse is stopped and the size put back to 1, so the new loop grows
      // from normal size and not from mid-pulse.
      eng::Tween::Kill(button);
      button->transform().setLocalScale({1, 1, 1});
      eng::Tween::Scale(button.get(), eng::Vec3{1.05f, 1.05f, 1}, 0.4f)
          .SetEase(Ease::Linear)
          .SetLoops(-1, LoopType::Restart);
    }
  }
  return true;
}

void WeightChecking::AnimationBeforeOverWeight(int i) {
  WeightCounterController* hub = WeightCounterController::instance.get();
  if (!hub) return;
  hub->UpdateWeightOnScreen("addWeightUpdater");
  if (i >= 0 && i < 3 && hub->items.ShoppingBagItemInScene[i])
    hub->items.ShoppingBagItemInScene[i]->gameObject().setActive(true);
  SceneObject* item = hub->items.drag_able_Obj.get();
  if (!item) return;
  BackHome(*item, hub->items.st_pos_dragable, 1);
  eng::Log::Info(packing::VecText(item->transform().localScale()));
  MakeDraggable(*item);
}

void WeightChecking::AnimationAfterOverWeighted() {
  WeightCounterController* hub = WeightCounterController::instance.get();
  SceneObject* item = hub ? hub->items.drag_able_Obj.get() : nullptr;
  if (!item) return;
  eng::Log::Info("Weight Up ");
  // The moves finish after this function has returned, so their callbacks hold Refs and test them
  // before use.
  Ref<WeightCounterController> hubRef(hub);
  Ref<SceneObject> self(item);
  TweenAnimationClass::DoLocalMove(item, move_Up_Pos, 0.3f, 0, 1, LoopType::Restart, Ease::Linear, [hubRef] {
    eng::Log::Info("Subtract Weight");
    if (hubRef) hubRef->UpdateWeightOnScreen("subtractWeightUpdater");
  });
  TweenAnimationClass::DoLocalMove(item, jump_Down_Positon, 0.3f, 0.8f, 1, LoopType::Restart, Ease::Linear,
                                   [hubRef, self] {
                                     if (!self) return;
                                     // Kill has to come before BackHome, which starts a scale
                                     // tween on this same object that a later Kill would stop.
                                     eng::Tween::Kill(self);
                                     if (!hubRef) return;
                                     BackHome(*self, hubRef->items.st_pos_dragable, 2);
                                     MakeDraggable(*self);
                                   });
}
