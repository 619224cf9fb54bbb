/*
 * Carries a sprite object along with the pointer and tweens it home on release. A press sets
 * isColide, and drag and release do nothing without it. The home pose is recorded only while
 * isPosSet is false, so later presses leave it unchanged.
 */
#include "store/item_drag.h"

#include <cmath>

#include "engine/animation/animation_player.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "feedback/indication_handler.h"

using eng::Vec3;

eng::Vec3 FingerWorldPoint(float depth) {
  eng::Engine& engine = *eng::Engine::Current();
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return {};
  Vec3 p = camera->screenToWorldPoint(engine.input().pointerPosition());
  // The converted z is replaced: a camera at z -10 with depth 0 gives -10.
  p.z = camera->transform().position().z + depth;
  return p;
}

void SetSortingLayer(eng::SceneObject& obj, const std::string& layer) {
  if (auto* r = obj.getComponent<eng::SpriteRenderer>()) r->sortingLayerName = layer;
  for (auto& ch : obj.children())
    if (auto* r = ch->getComponent<eng::SpriteRenderer>()) r->sortingLayerName = layer;
}

namespace {

// fmod keeps the sign, so negatives need the extra turn: -90 becomes 270, while 450 becomes 90.
Vec3 EulerIn360(Vec3 e) {
  auto wrap = [](float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
  };
  return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

}  // namespace

void ItemDrag::SetIndicatorAlpha(float alpha) {
  if (!showIndicator || !ind) return;
  if (auto* r = ind->getComponent<eng::SpriteRenderer>()) r->color = eng::Color(1, 1, 1, alpha);
}

void ItemDrag::OnPointerDown() {
  if (isColide) return;
  isColide = true;
  // Keeps the grabbed spot under the finger: an item at x 3 pressed at x 2.5 stays 0.5 ahead.
  offset = transform().position() - FingerWorldPoint(screenPoint.z);
  if (!isPosSet) {
    originalPosition = transform().position();
    originalRotation = EulerIn360(transform().eulerAngles());
    isPosSet = true;
  }
  // A glide still running would keep pulling the item away from the finger.
  eng::Tween::Kill(transform());
  SetIndicatorAlpha(1);
  if (auto* anim = gameObject().getComponent<eng::AnimationPlayer>()) anim->Stop();
  SetSortingLayer(gameObject(), "Drag");
  transform().setEulerAngles({0, 0, 0});
  if (IndicationHandler* hint = IndicationHandler::instance.get()) hint->HideIndicator();
}

void ItemDrag::OnPointerDrag() {
  if (!isColide) return;
  Vec3 finger = FingerWorldPoint(screenPoint.z);
  transform().setPosition({finger.x + offset.x, finger.y + offset.y, 0});
}

void ItemDrag::OnPointerUp() {
  if (!isColide) return;
  isColide = false;
  auto* collider = gameObject().getComponent<eng::Collider2D>();
  if (collider) collider->setEnabled(false);
  // The callback runs half a second later, so it tests both references before using them.
  eng::Ref<eng::Collider2D> home(collider);
  eng::Ref<eng::SceneObject> self(&gameObject());
  eng::Tween::Move(gameObject(), originalPosition, kGlideSeconds).OnComplete([home, self] {
    if (home) home->setEnabled(true);
    if (self) SetSortingLayer(*self, "Default");
  });
  eng::Tween::Rotate(gameObject(), originalRotation, kGlideSeconds, true);
  SetIndicatorAlpha(0);
}
