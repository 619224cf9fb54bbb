/*
 * Turns pointer events into component callbacks on one scene object at a time. A press picks the
 * topmost object and stores it with its finger. Moves and the release are then matched by finger
 * and sent to that object, until a release or a cancel clears both.
 */
#include "engine/physics/collider_pointer.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/render_bridge.h"

namespace eng {
namespace {

// Works from a list of handles taken beforehand, since a callback may add, remove or destroy
// components; each one is resolved and checked again right before its call.
template <class F>
void Tell(SceneObject* obj, F call) {
  std::vector<Ref<Component>> comps;
  for (auto& c : obj->components()) comps.push_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) call(c);
}

}  // namespace

bool ColliderPointer::handlePointer(const PointerEvent& e) {
  if (e.phase == PointerPhase::Down) {
    if (pressed_) return false;  // one touch at a time on colliders
    Vec2 world = ScreenToWorld(e.screen);
    SceneObject* top = nullptr;
    for (Collider2D* c : world_.OverlapPointAll(world))
      if (!top || (&c->gameObject() != top && DrawnAbove(c->gameObject(), *top))) top = &c->gameObject();
    if (!top) return false;
    pressed_ = top;
    finger_ = e.finger;
    Tell(top, [](Component* c) { c->OnPointerDown(); });
    return true;
  }
  if (e.finger != finger_) return false;
  SceneObject* obj = pressed_.get();
  if (!obj) {
    finger_ = -1;
    return false;
  }
  if (e.phase == PointerPhase::Move) {
    Tell(obj, [](Component* c) { c->OnPointerDrag(); });
    return true;
  }
  // Cleared before the callbacks, so code run by OnPointerUp already sees pressed() as null.
  pressed_.reset();
  finger_ = -1;
  Tell(obj, [](Component* c) { c->OnPointerUp(); });
  return true;
}

void ColliderPointer::cancelPointers() {
  SceneObject* obj = pressed_.get();
  pressed_.reset();
  finger_ = -1;
  // Draggable pieces glide home on a release that did not reach a drop target.
  if (obj) Tell(obj, [](Component* c) { c->OnPointerUp(); });
}

}  // namespace eng
