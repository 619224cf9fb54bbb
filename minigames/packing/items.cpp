/*
 * Runs the packing station's item: sets the level's picture, slides three copies between two sets
 * of places, and plays out each drop on the scale. ShowRandomlyItem gives one picture to the
 * copies, the dragged item and the bag, and records its index in cur_sel_Item, which the label
 * keys compare with their own number. The draggable item is hidden while the copies go to their
 * starting places and shown once they have reached the packing places. tempForItems rises as drops
 * land and decides whether OnTriggerItemsMovement takes the normal or the overweight path.
 */
#include "minigames/packing/items.h"

#include <algorithm>

#include "engine/core/index_guard.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "feedback/tween_animation_class.h"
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

SceneObject* ObjectOf(const Ref<eng::SpriteRenderer>& r) { return r ? &r->gameObject() : nullptr; }

}  // namespace

void Items::ShowRandomlyItem(int i) {
  // Checked before anything changes, so a bad index leaves the pictures, the lists and
  // cur_sel_Item as they were.
  if (!eng::InRange(itemsSprites, i) || !eng::InRange(itemsShadowSprites, i) ||
      !eng::InRange(item_shadow_position, i)) {
    eng::Log::Error("Items: no level picture " + std::to_string(i) +
                    " (pictures, shadows and their places must match)");
    return;
  }
  const eng::Sprite* picture = itemsSprites[i];
  WeightCounterController* hub = WeightCounterController::instance.get();
  for (int k = 0; k < 3; ++k) {
    if (itemsObjectsInScene[k]) itemsObjectsInScene[k]->sprite = picture;
    if (eng::SpriteRenderer* shadow = itemShadowObjectsInScene[k].get()) {
      shadow->sprite = itemsShadowSprites[i];
      shadow->transform().setLocalPosition(item_shadow_position[i]);
    }
  }
  if (hub) packing::Show(hub->wrapperGenerator.fingerObj.get());
  if (dragItemObjectInScene) dragItemObjectInScene->sprite = picture;
  // Matched by name, not by pointer, and without a break: if two entries share the name, the later
  // index stays in cur_sel_Item.
  for (size_t j = 0; j < items_Sprites.size(); ++j) {
    if (!items_Sprites[j] || !picture || items_Sprites[j]->name() != picture->name()) continue;
    Static::cur_sel_Item = static_cast<int>(j);
    if (hub) hub->weightChecking.GetTotalWeight();
  }
  for (auto& bagPicture : ShoppingBagItemInScene)
    if (bagPicture) bagPicture->sprite = picture;
  // The three lists share an index, so they must shrink together. Once index 1 of {a, b, c} is
  // used, index 1 means c, and the used entry is not drawn again.
  itemsSprites.erase(itemsSprites.begin() + i);
  itemsShadowSprites.erase(itemsShadowSprites.begin() + i);
  item_shadow_position.erase(item_shadow_position.begin() + i);
}

void Items::EndingAnimationForPackingItems() {
  static constexpr float kDelays[3] = {0.3f, 0.6f, 0.9f};
  for (int k = 0; k < 3; ++k) {
    SceneObject* copy = ObjectOf(itemsObjectsInScene[k]);
    if (!copy) continue;
    Ref<SceneObject> self(copy);
    Ref<SceneObject> dragged = drag_able_Obj;
    bool last = k == 2;
    TweenAnimationClass::DoLocalMove(copy, packingItemsAnimationPosition[k], 0.25f, kDelays[k], 1,
                                     LoopType::Restart, Ease::InElastic, [self, dragged, last] {
                                       eng::Tween::Kill(self);
                                       // The third copy waits 0.9 s and moves for 0.25 s, so the
                                       // draggable item appears after about 1.15 s, when the other
                                       // two have already arrived.
                                       if (last) packing::Show(dragged.get());
                                     });
  }
}

void Items::StartingAnimationForPackingItems() {
  static constexpr float kDelays[3] = {0.6f, 0.8f, 1.0f};
  // Hidden at once, before the first copy's 0.6 s delay has run out.
  packing::Show(drag_able_Obj.get(), false);
  for (int k = 0; k < 3; ++k) {
    SceneObject* copy = ObjectOf(itemsObjectsInScene[k]);
    if (!copy) continue;
    Ref<SceneObject> self(copy);
    TweenAnimationClass::DoLocalMove(copy, packingItemsStartingPosition[k], 0.25f, kDelays[k], 1,
                                     LoopType::Restart, Ease::Linear, [self] { eng::Tween::Kill(self); });
  }
}

void Items::OnTriggerItemsMovement() {
  WeightCounterController* hub = WeightCounterController::instance.get();
  SceneObject* item = drag_able_Obj.get();
  if (!hub || !item) {
    eng::Log::Error("Items: a drop without the station's hub or its draggable item");
    return;
  }
  // The tweens end after this call has returned, so their callbacks hold refs and test the hub
  // again before using it.
  Ref<WeightCounterController> hubRef(hub);
  Ref<SceneObject> self(item);
  int n = tempForItems;
  if (n <= Static::itemsLenghtOnWeightMachine) {
    TweenAnimationClass::DoScale(item, loc_scal_Wei_mach_item, 0.25f, 0.7f, 1, LoopType::Restart,
                                 Ease::Linear, {});
    if (SceneObject* bag = hub->wrapperGenerator.wraperObjectOnWeightMachine.get()) {
      Ref<SceneObject> bagRef(bag);
      TweenAnimationClass::DoPunchScale(bag, {0, 0.1f, 1}, 1, 1, 0.1f, 0.5f, 2, LoopType::Yoyo, Ease::Linear,
                                        [bagRef] { eng::Tween::Kill(bagRef); });
    }
    if (SceneObject* scale = _weight_machine.get())
      TweenAnimationClass::DoPunchScale(scale, {0, 0.05f, 0}, 1, 1, 0.1f, 0.5f, 2, LoopType::Yoyo,
                                        Ease::Linear, {});
    // The place index stops at 3, so with n = 5 the item lands where it does with n = 3. The move
    // waits 0.2 s and takes 0.5 s; n is copied, so the callback works with this drop's number.
    TweenAnimationClass::DoLocalMove(item, wei_Mach_Item_pos[std::min(n, 3)], 0.5f, 0.2f, 1,
                                     LoopType::Restart, Ease::Linear, [hubRef, self, n] {
                                       eng::Tween::Kill(self);  // the pending shrink goes with it
                                       if (!hubRef) return;
                                       hubRef->weightChecking.AnimationBeforeOverWeight(n);
                                       hubRef->items.tempForItems = n + 1;
                                     });
    return;
  }
  // Past the limit the screen update is asked for at once, not on landing, and tempForItems is not
  // raised.
  hub->UpdateWeightOnScreen("addWeightUpdater");
  TweenAnimationClass::DoScale(item, loc_scal_Wei_mach_item, 0.25f, 0.7f, 1, LoopType::Restart, Ease::Linear,
                               [self] { eng::Tween::Kill(self); });
  TweenAnimationClass::DoLocalMove(item, wei_Mach_Item_pos[3], 0.5f, 0.2f, 1, LoopType::Restart, Ease::Linear,
                                   [hubRef, self] {
                                     eng::Tween::Kill(self);
                                     if (hubRef) hubRef->weightChecking.AnimationAfterOverWeighted();
                                   });
}
