#pragma once
// Pointer presses on 2D colliders. On a press, the topmost enabled collider under the finger
// (screen to world through the main camera) is pressed, and every enabled component of its
// object gets OnPointerDown; while the finger stays down they get OnPointerDrag on each move,
// and OnPointerUp when it lifts. The touch stays with that object until it lifts, even if a
// component switches the collider off (or hides nothing but the collider) during the press.
//
// Topmost rule, when several colliders lie under the finger: the one drawn later, by render's
// draw order (render/sorting.h, SortPlacesOf): sorting groups first, then the sorting layer
// and order of the object's SpriteRenderer, then the nearer z, then the later object in
// hierarchy order (depth-first, parents before their children, scene roots in order, objects
// kept across loads after the scene's own). Objects without a SpriteRenderer sort as layer 0,
// order 0.
#include "engine/core/handle.h"
#include "engine/core/pointer.h"

namespace eng {

class SceneObject;
class PhysicsWorld;

class ColliderPointer : public PointerHandler {
 public:
  explicit ColliderPointer(PhysicsWorld& world) : world_(world) {}
  bool handlePointer(const PointerEvent& e) override;
  void cancelPointers() override;
  // The object a finger holds now, or null.
  SceneObject* pressed() const { return pressed_.get(); }

 private:
  PhysicsWorld& world_;
  Ref<SceneObject> pressed_;
  int finger_ = -1;
};

}  // namespace eng
