/*
 * Keeps the belt's items riding upward in a loop that needs no per-frame update. ItemsController
 * launches each item once, with a pass length taken from its index. itemsMovement runs a move and
 * a shrink side by side, and the move's completion hides the item, puts it back at the bottom,
 * gives it a picture and launches it again. The items share perv_item, so neighbouring draws
 * differ, and the picking manager's isLevelComplete decides whether colliders are still turned on.
 */
#include "minigames/conveyor/items_movements.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "feedback/audio_manager.h"
#include "feedback/tween_animation_class.h"
#include "minigames/conveyor/item_picking_manager.h"

using ClassForAnimation::TweenAnimationClass;
using eng::Ease;
using eng::LoopType;
using eng::Ref;
using eng::SceneObject;

namespace {

// The first pass of item i lasts kFirstPass[i]; after it every pass lasts 10.5 s.
constexpr float kFirstPass[7] = {10.5f, 9, 7.5f, 6, 4.5f, 3, 1.5f};

void SetCollider(SceneObject& obj, bool on) {
  if (auto* c = obj.getComponent<eng::BoxCollider2D>()) c->setEnabled(on);
}

}  // namespace

void ItemsMovements::ItemsController() {
  if (AudioManager* a = AudioManager::instance.get()) a->Play("Conveyor belt");
  if (item.size() != 7)
    eng::Log::Error("ItemsMovements: the belt has " + std::to_string(item.size()) +
                    " items instead of seven");
  // Item 6 arrives first, after 1.5 s, and item 0 last, after 10.5 s. Later passes all last 10.5
  // s, so the gap of 1.5 s between arrivals holds: item 6 is back at the top at 12 s, right after
  // item 0.
  for (int i = static_cast<int>(item.size()) - 1; i >= 0; --i) {
    if (!item[i]) continue;
    itemsMovement(item[i].get(), i < 7 ? kFirstPass[i] : kPassSeconds);
  }
}

void ItemsMovements::itemsMovement(SceneObject* _item, float _duration) {
  if (!_item) return;
  if (!ItemPickingManager::isLevelComplete) SetCollider(*_item, true);
  // The completion captures a raw this, and this struct cannot tell whether it still exists, so
  // the owner's reference answers for it. If the owner or the item is gone, the loop ends quietly.
  Ref<eng::Component> life = owner;
  Ref<SceneObject> self(_item);
  TweenAnimationClass::DoLocalMoveY(_item, kTopY, _duration, 0, 1, LoopType::Restart, Ease::Linear,
                                    [this, life, self, _duration] {
                                      if (life && self) item_reach_call_back_func(self.get(), _duration);
                                    });
  TweenAnimationClass::DoScale(_item, {kTopScale, kTopScale, kTopScale}, _duration, 0, 1, LoopType::Restart,
                               Ease::Linear, [self] {
                                 if (self) self->transform().setLocalScale({1, 1, 1});
                               });
}

void ItemsMovements::item_reach_call_back_func(SceneObject* _item, float _duration) {
  _item->setActive(false);
  _item->transform().setLocalPosition({0, kBottomY, 0});
  RandomItem(_item, _duration);
  Item_Check_Generate_Animation(_item, _duration);
}

// Redraws until the index differs from perv_item: with 2 drawn last, another 2 is thrown away. The
// pass length has no part in the choice.
void ItemsMovements::RandomItem(SceneObject* _item, float /*_duration*/) {
  const int n = static_cast<int>(_Item_Sprites.size());
  if (n < 2) {
    // A single picture could never differ from the last one drawn.
    eng::Log::Error("ItemsMovements: _Item_Sprites needs at least two pictures; the item keeps its picture");
    return;
  }
  int k = eng::DecorRandom().Range(0, n);
  while (k == perv_item) k = eng::DecorRandom().Range(0, n);
  // The belt stays random, but the wanted picture may not stay away: when none is on its way
  // up, this item brings it (unless it was the picture drawn last, which is then on its way).
  // The draw above is kept so the game's random stream does not depend on the belt.
  int wanted = WantedMissing(_item);
  if (wanted >= 0 && wanted != perv_item) k = wanted;
  perv_item = k;
  if (auto* r = _item->getComponent<eng::SpriteRenderer>()) r->sprite = _Item_Sprites[k];
}

// Takes the wanted picture from the hint object and compares sprites by name, not by pointer. The
// result is also -1 when no hint picture exists or the list lacks it. The item being redrawn is
// skipped, since its old picture is about to go.
int ItemsMovements::WantedMissing(const SceneObject* _item) const {
  ItemPickingManager* m = ItemPickingManager::instance.get();
  SceneObject* hint = m ? m->hintGenerating._hint_Obj.get() : nullptr;
  auto* hintLook = hint ? hint->getComponent<eng::SpriteRenderer>() : nullptr;
  if (!hintLook || !hintLook->sprite) return -1;
  const std::string& name = hintLook->sprite->name();
  for (auto& other : item) {
    SceneObject* o = other.get();
    if (!o || o == _item || !o->activeInHierarchy() || o->transform().localPosition().y > kStillComingY)
      continue;
    auto* look = o->getComponent<eng::SpriteRenderer>();
    auto* box = o->getComponent<eng::BoxCollider2D>();
    if (look && look->enabled() && look->sprite && look->sprite->name() == name && box && box->enabled())
      return -1;
  }
  for (size_t i = 0; i < _Item_Sprites.size(); ++i)
    if (_Item_Sprites[i] && _Item_Sprites[i]->name() == name) return static_cast<int>(i);
  return -1;
}

// Exact float comparison works because the durations are passed along unchanged from kFirstPass or
// kPassSeconds, and 10.5 is itself in the table. An item that came up in 9 s matches the second
// entry and rides again in 10.5 s. An unlisted duration would leave the item hidden.
void ItemsMovements::Item_Check_Generate_Animation(SceneObject* _item, float _duration) {
  for (float d : kFirstPass) {
    if (_duration != d) continue;
    _item->setActive(true);
    if (auto* r = _item->getComponent<eng::SpriteRenderer>()) r->setEnabled(true);
    if (!ItemPickingManager::isLevelComplete) SetCollider(*_item, true);
    itemsMovement(_item, kPassSeconds);
    return;
  }
}
