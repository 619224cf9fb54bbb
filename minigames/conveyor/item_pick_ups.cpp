/*
 * Turns one touch on a belt item into either a pick or a wobble. The press compares the item's
 * picture with the hint's and, on a match, hides the item and makes a bare copy, which the drag
 * moves under the finger. The release reads sameSelection to choose the branch: a match sends the
 * copy jumping to its cart slot, and FillSlot completes the pick when the jump ends; anything else
 * plays the wrong-choice feedback.
 */
#include "minigames/conveyor/item_pick_ups.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "feedback/audio_manager.h"
#include "feedback/hint_lines.h"
#include "feedback/idle_hints.h"
#include "feedback/tween_animation_class.h"
#include "minigames/conveyor/item_picking_manager.h"

using ClassForAnimation::TweenAnimationClass;
using eng::Ease;
using eng::LoopType;
using eng::Ref;
using eng::SceneObject;
using eng::SpriteRenderer;
using eng::Vec3;

namespace {

const eng::Sprite* PictureOf(SceneObject* obj) {
  auto* r = obj ? obj->getComponent<SpriteRenderer>() : nullptr;
  return r ? r->sprite : nullptr;
}

// Two missing pictures do not count as equal, so an item without a sprite never matches an empty
// hint.
bool SameName(const eng::Sprite* a, const eng::Sprite* b) { return a && b && a->name() == b->name(); }

void Sfx(const char* name) {
  if (AudioManager* a = AudioManager::instance.get()) a->Play(name);
}

}  // namespace

void ItemPickUps::OnPointerDown() {
  if (!SameName(PictureOf(&gameObject()), PictureOf(HintImageObject.get()))) return;  // the release answers
  eng::Log::Info("Same Image Selected");
  Sfx("Candy button 3");
  if (auto* r = gameObject().getComponent<SpriteRenderer>()) r->setEnabled(false);
  // The drag and release of this touch still arrive here with the collider off, so the item can go
  // on steering its copy.
  if (auto* c = gameObject().getComponent<eng::BoxCollider2D>()) c->setEnabled(false);
  isDragging = true;
  sameSelection = true;

  eng::Engine& engine = *eng::Engine::Current();
  SceneObject* copy = engine.instantiate(gameObject());
  spawnObject = Ref<SceneObject>(copy);
  if (!copy) return;
  copy->transform().setPosition(transform().localPosition());
  copy->transform().setEulerAngles({0, 0, 0});
  // The copy is only a picture in flight; without this component it cannot be picked up as an item
  // itself.
  if (auto* pick = copy->getComponent<ItemPickUps>()) engine.destroy(pick);
  if (auto* c = copy->getComponent<eng::BoxCollider2D>()) {
    // Switched off before the destroy, so the copy's box is out of play from this moment.
    c->setEnabled(false);
    engine.destroy(c);
  }
  if (auto* r = copy->getComponent<SpriteRenderer>()) {
    // The copy was made after the item's own renderer went off, so it has to be turned on here.
    r->setEnabled(true);
    r->sortingLayerName = "Drag";  // above the cart and the belt while it flies
  }
}

void ItemPickUps::OnPointerDrag() {
  if (!isDragging || !spawnObject) return;
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  Vec3 finger = camera->screenToWorldPoint(eng::Engine::Current()->input().pointerPosition());
  Vec3 p = spawnObject->transform().position();
  // Only x and y follow the finger; the copy keeps its depth. A finger at (2, 3) and a copy at z
  // -1 give (2, 3, -1).
  spawnObject->transform().setPosition({finger.x, finger.y, p.z});
}

void ItemPickUps::OnPointerUp() {
  // Cleared first, so a late drag call cannot pull the copy away from its jump.
  isDragging = false;
  if (sameSelection) {
    Sam_Item_Selection();  // wherever the finger lifted
    return;
  }
  Sfx("Wrong Selection");
  // After the wrong sound: the line about the wanted fruit, and the hand on one.
  if (IdleHints* hints = IdleHints::instance.get()) hints->WrongPick(hint_lines::kPickFruit, 0.7f);
  // Set upright before the punch, so a second wrong press during a wobble does not start from a
  // tilted angle; the callback levels it again at the end.
  transform().setLocalEulerAngles({0, 0, 0});
  Ref<SceneObject> self(&gameObject());
  TweenAnimationClass::DoPunchRotation(&gameObject(), {0, 0, 25}, 1, 1, 0.5f, 0, 3, LoopType::Yoyo,
                                       Ease::Linear, [self] {
                                         if (self) self->transform().setLocalEulerAngles({0, 0, 0});
                                       });
}

void ItemPickUps::Sam_Item_Selection() {
  SceneObject* copy = spawnObject.get();
  if (!copy) return;
  // The copy carries the picture pressed; the item itself may have restarted with a new one
  // while the finger was down.
  const eng::Sprite* picture = PictureOf(copy);
  // The tween callbacks hold Refs and test them, since the item or the copy may be gone half a
  // second later.
  Ref<ItemPickUps> self(this);
  Ref<SceneObject> flying(copy);
  bool lands = false;
  for (size_t i = 0; i < ShoppingCartItems.size(); ++i) {
    // An unfilled slot has its renderer off but still holds its sprite, and that sprite's name
    // says which picture belongs there.
    if (!ShoppingCartItems[i] || !SameName(ShoppingCartItems[i]->sprite, picture)) continue;
    // Slots and landing points are parallel lists: with three slots and two points, a match on
    // slot 2 is logged and skipped.
    if (i >= ShoppingCartItemPosition.size()) {
      eng::Log::Error("ItemPickUps: cart slot " + std::to_string(i) + " has no landing point");
      continue;
    }
    lands = true;
    int slot = static_cast<int>(i);
    TweenAnimationClass::DoLocalJump(copy, ShoppingCartItemPosition[i], 1, 1, 0.5f, 0, 1, LoopType::Restart,
                                     Ease::Linear, [self, slot] {
                                       if (self) self->FillSlot(slot);
                                     });
    // Runs for the same 0.5 seconds as the jump, so the copy reaches full scale as it lands.
    TweenAnimationClass::DoScale(copy, {1, 1, 1}, 0.5f, 0, 1, LoopType::Restart, Ease::Linear, [flying] {
      if (flying) eng::Tween::Kill(flying);
    });
  }
  if (!lands) eng::Log::Error("ItemPickUps: no cart slot shows \"" + (picture ? picture->name() : "") + "\"");
}

void ItemPickUps::FillSlot(int i) {
  Sfx("Drop Thing in Shopping Cart");
  if (SceneObject* cart = shopping_Cart.get()) {
    Ref<SceneObject> cartRef(cart);
    TweenAnimationClass::DoPunchRotation(cart, {0, 0, 2}, 10, 10, 0.25f, 0, 2, LoopType::Yoyo, Ease::Linear,
                                         [cartRef] {
                                           Sfx("ItemPick");
                                           if (cartRef) eng::Tween::Kill(cartRef);
                                         });
  }
  // Back to false for the item's next touch; left true, a press on a wrong picture would be
  // released as a match.
  sameSelection = false;
  if (SpriteRenderer* slot = ShoppingCartItems[i].get()) slot->setEnabled(true);
  // The count drops and the next hint appears only now, at the landing, not at the press.
  if (ItemPickingManager* m = ItemPickingManager::instance.get())
    m->hintGenerating.GenerateHintAndUpdateCount(HintGenerating::kPerPick);
  // Destroyed last, once the slot's own picture is showing in its place.
  if (SceneObject* copy = spawnObject.get()) eng::Engine::Current()->destroy(copy);
}
