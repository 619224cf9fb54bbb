/*
 * Moves a candy under Can_Parent on trigger entry; one already there is skipped, so repeated
 * entries change nothing.
 */
#include "minigames/candy/candy_parent_manager.h"

#include "engine/physics/collider2d.h"

void CandyParentManager::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || !Can_Parent) return;
  eng::SceneObject& obj = other->gameObject();
  if (!obj.compareTag("Candy") || obj.parent() == Can_Parent.get()) return;
  obj.setParent(Can_Parent.get(), true);
}
