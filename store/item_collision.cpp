/*
 * Takes over a dragged item when it touches this trigger. The item's ItemDrag names the new parent
 * and the store method to call; that component is then removed and the collider switched off, so
 * the item cannot be dragged or collide again. With a parent the item first jumps to it and the
 * store is told on landing; without one the store is told at once.
 */
#include "store/item_collision.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "store/item_drag.h"
#include "store/selection_controller.h"

namespace {

SelectionController* StoreController() {
  eng::Scene* scene = eng::Engine::Current()->scenes().active();
  if (!scene) return nullptr;
  // Looked up afresh for each call, because the controller may sit at any depth under any root of
  // the active scene.
  for (auto& root : scene->roots())
    if (auto* c = root->getComponentInChildren<SelectionController>(true)) return c;
  return nullptr;
}

void CallStore(const std::string& method, const std::string& item) {
  SelectionController* store = StoreController();
  if (!store) {
    eng::Log::Error("ItemCollision: no SelectionController in the scene for " + method + " (" + item + ")");
    return;
  }
  if (!eng::Engine::Current()->callMethod(store, method))
    eng::Log::Error("ItemCollision: SelectionController has no method \"" + method + "\" (" + item + ")");
}

}  // namespace

void ItemCollision::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other) return;
  eng::SceneObject& item = other->gameObject();
  eng::Log::Info(gameObject().name() + " Trigger With " + item.name());
  auto* drag = item.getComponent<ItemDrag>();
  if (!drag) return;  // only dragged items are taken over
  tempObj = &item;
  tempParent = drag->myParentAfterCollision;
  methodName = drag->methodAfterCollision;

  // The finger may still be down: the component goes at the end of the frame and must not
  // glide the item home before then.
  drag->isColide = false;
  eng::Engine::Current()->destroy(drag);
  other->setEnabled(false);
  auto* renderer = item.getComponent<eng::SpriteRenderer>();
  if (renderer) renderer->sortingLayerName = "Default";

  // Copied into locals for the callback, because the next item to arrive overwrites methodName
  // while this one may still be in the air.
  std::string method = methodName;
  std::string name = item.path();
  if (!tempParent) {
    CallStore(method, name);
    return;
  }
  eng::SceneObject* spot = tempParent.get();
  item.setParent(spot, true);
  eng::Vec3 p = spot->transform().position();
  // A random sideways offset of up to kSpread either way keeps items from piling up on one point.
  float x = eng::DecorRandom().Range(p.x - kSpread, p.x + kSpread);
  eng::Ref<eng::SpriteRenderer> landed(renderer);
  eng::Tween::Jump(item, {x, p.y, 0}, 2, 1, 1).OnComplete([landed, method, name] {
    // The mask setting waits for the landing; applied earlier it would hide the item during its
    // flight outside the mask.
    if (landed) landed->maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
    CallStore(method, name);
  });
}
