/*
 * Turns one touch on the item into a carry that ends in a drop or a fall. Pressing sets
 * isDragging, dragging follows the finger, and releasing sends the item home through FallHome. If
 * the item meets the bag during the carry, OnTriggerEnter2D ends the drag itself, sets isCheck so
 * that the release does nothing more, and hands the item to the hub's items.
 */
#include "minigames/packing/fruit_drag.h"

#include "engine/animation/animation_player.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "feedback/tween_animation_class.h"
#include "minigames/packing/packing_helpers.h"
#include "minigames/packing/weight_counter_controller.h"
#include "minigames/packing/weight_counter_static_class.h"

using ClassForAnimation::TweenAnimationClass;
using eng::Ref;
using eng::SceneObject;

namespace {

eng::SceneObject* DragHint() {
  WeightCounterController* hub = WeightCounterController::instance.get();
  return hub ? hub->itemsDragAnimation.get() : nullptr;
}

}  // namespace

void FuritDrag::Start() {
  // Home is the local position at Start, taken once; each failed drop returns to it.
  startPosition = transform().localPosition();
  finger_animation = Ref<SceneObject>(eng::Engine::Current()->scenes().find("finger animation"));
}

void FuritDrag::OnPointerDown() {
  isDragging = true;
  // The pointing finger loses its animation and its renderer, while its object stays active.
  // Nothing in this class turns them on again.
  if (SceneObject* finger = finger_animation.get()) {
    if (auto* a = finger->getComponent<eng::AnimationPlayer>()) a->setEnabled(false);
    if (auto* r = finger->getComponent<eng::SpriteRenderer>()) r->setEnabled(false);
  }
  packing::Sfx("Candy button 3");
  packing::SetGroupOrder(&gameObject(), 14);
}

void FuritDrag::OnPointerDrag() {
  // A drop clears isDragging while the finger may still be down, and further moves must not pull
  // the item out of its drop tweens.
  if (!isDragging) return;
  packing::Show(DragHint());
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  eng::Vec2 finger = eng::Engine::Current()->input().pointerPosition();
  // A touch at y 900 is converted as y 700, which puts the item higher on the screen, clear of the
  // finger. The item's own z is kept below.
  finger.y -= kAboveFinger;  // screen y grows downwards
  eng::Vec3 world = camera->screenToWorldPoint(finger);
  eng::Vec3 p = transform().position();
  transform().setPosition({world.x, world.y, p.z});
}

void FuritDrag::OnPointerUp() {
  isDragging = false;
  if (isCheck) {
    isCheck = false;
    return;
  }
  packing::Show(DragHint(), false);
  eng::Tween::Kill(&gameObject());
  FallHome();
}

// Falls straight down to local y -3 in 0.32 s, then jumps home: from (1, 2) it goes to (1, -3) and
// from there to startPosition. Sorting order 14, given at the press, goes back to 2 only at the
// end, so the item stays in front while it falls.
void FuritDrag::FallHome() {
  Ref<SceneObject> self(&gameObject());
  eng::Vec3 home = startPosition;
  eng::Vec3 p = transform().localPosition();
  TweenAnimationClass::DoLocalMove(&gameObject(), {p.x, -3, 0}, 0.32f, 0, 1, eng::LoopType::Restart,
                                   eng::Ease::Linear, [self, home] {
                                     if (!self) return;
                                     packing::SetGroupOrder(self.get(), 2);
                                     eng::Tween::Kill(self);
                                     self->transform().setLocalPosition(home);
                                   });
}

void FuritDrag::OnTriggerEnter2D(eng::Collider2D* other) {
  WeightCounterController* hub = WeightCounterController::instance.get();
  if (!other || other->gameObject().name() != "Wrapper Object" || !hub) return;
  // isDragging keeps an item that is merely falling past the bag from counting as dropped. The
  // hub's two weight flags refuse a drop while either is set.
  if (!WeightCounterStaticClass::isWrapperTaskDone || !isDragging || hub->isWeightAdded ||
      hub->isWeightSubtract)
    return;
  eng::Log::Info("Enter in the Wrapper Object");
  packing::Show(DragHint(), false);
  packing::SfxPitched("Drop Thing in Plastic Bag", 1.5f);
  isCheck = true;
  isDragging = false;
  eng::Engine& engine = *eng::Engine::Current();
  // Without its collider and drag component the item cannot be picked up again, so the tweens
  // started by OnTriggerItemsMovement have it to themselves.
  if (SceneObject* item = hub->items.drag_able_Obj.get()) {
    if (auto* box = item->getComponent<eng::BoxCollider2D>()) engine.destroy(box);
    if (auto* drag = item->getComponent<FuritDrag>()) engine.destroy(drag);
  }
  hub->items.OnTriggerItemsMovement();
}
