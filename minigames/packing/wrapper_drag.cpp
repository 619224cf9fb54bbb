/*
 * Lets the player drag a plastic pack to the scale. Pressing dresses the pack for dragging, moving
 * follows the pointer, and letting go restores its resting look and place. Touching the object
 * named "Wrapper Object" ends the drag for good: the pack loses its box and this component, and
 * the hub's wrapper generator takes over the movement.
 */
#include "minigames/packing/wrapper_drag.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "minigames/packing/packing_helpers.h"
#include "minigames/packing/weight_counter_controller.h"

using eng::SpriteMaskInteraction;

namespace {

WrapperGenerator* Machine() {
  WeightCounterController* hub = WeightCounterController::instance.get();
  return hub ? &hub->wrapperGenerator : nullptr;
}

// Order 14 without masking is the dragged look; order 2, visible outside the mask, is the resting
// one.
void Dress(eng::SceneObject& pack, const eng::Sprite* sprite, int order, SpriteMaskInteraction mask) {
  if (auto* r = packing::RendererOf(&pack)) {
    r->sprite = sprite;
    r->sortingOrder = order;
    r->maskInteraction = mask;
  }
}

}  // namespace

// Kept in local space, matching the setLocalPosition call that brings the pack back on release.
void WrapperDrag::Start() { startPosition = transform().localPosition(); }

void WrapperDrag::OnPointerDown() {
  packing::Sfx("Candy button 3");
  WrapperGenerator* m = Machine();
  if (m) {
    packing::Show(m->dragFingerObject.get(), false);
    Dress(gameObject(), m->machineWrapperSprite, 14, SpriteMaskInteraction::None);
  }
  _isDragging = true;
}

void WrapperDrag::OnPointerDrag() {
  if (!_isDragging) return;
  if (WrapperGenerator* m = Machine()) packing::Show(m->dragFingerObject.get());
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  eng::Vec3 world = camera->screenToWorldPoint(eng::Engine::Current()->input().pointerPosition());
  eng::Vec3 p = transform().position();
  // Keeps the pack's own z, since the converted pointer position carries a depth of its own.
  transform().setPosition({world.x, world.y, p.z});
}

void WrapperDrag::OnPointerUp() {
  if (WrapperGenerator* m = Machine()) {
    packing::Show(m->dragFingerObject.get(), false);
    Dress(gameObject(), m->currentWrapperSprite, 2, SpriteMaskInteraction::VisibleOutsideMask);
  }
  _isDragging = false;
  transform().setLocalPosition(startPosition);
}

void WrapperDrag::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || other->gameObject().name() != "Wrapper Object") return;
  eng::Log::Info("Wrapper Enter in the Weight Machine Collider");
  WrapperGenerator* m = Machine();
  if (m) packing::Show(m->dragFingerObject.get(), false);
  packing::SfxPitched("Take a Plastic Bag", 2.5f);
  // Drag events still arriving after the touch are now ignored, so they cannot pull the pack away
  // from the generator's move.
  _isDragging = false;
  if (m) m->SetIsTriggerBool(true);
  eng::Engine& engine = *eng::Engine::Current();
  if (auto* box = gameObject().getComponent<eng::BoxCollider2D>()) engine.destroy(box);
  engine.destroy(this);
  // The pointer leads into the hub, not into this component, so it stays usable after the destroy
  // call.
  if (m) m->MoveObjectToWrapperMachinePosition();
}
