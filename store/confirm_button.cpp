/*
 * Tells a first tap, a second tap and a long press apart and calls onConfirm for the last two.
 * Presses set holding_, Update runs both timers, and waiting_ marks the pulsing time between taps.
 */
#include "store/confirm_button.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

void ConfirmButton::pointerDown(eng::Vec2 screen) {
  Selectable::pointerDown(screen);
  holding_ = isInteractable();
  held_ = 0;
}

void ConfirmButton::pointerUp(eng::Vec2 screen, bool over) {
  Selectable::pointerUp(screen, over);
  bool wasHolding = holding_;
  holding_ = false;
  if (!wasHolding || !over) return;  // a hold that confirmed already, or a finger slid away
  if (waiting_)
    Confirm();
  else
    Wait();
}

void ConfirmButton::Update() {
  const float dt = eng::Time::DeltaTime();
  if (holding_) {
    held_ += dt;
    if (held_ >= holdSeconds) {
      // Cleared before confirming, so lifting the finger afterwards does not count as another tap.
      holding_ = false;
      Confirm();
      return;
    }
  }
  // The countdown stands still during a press, so a second tap begun at 1.9 s still confirms when
  // lifted at 2.3 s.
  if (waiting_ && !holding_) {
    waited_ += dt;
    if (waited_ > confirmWithin) StopWaiting();
  }
}

void ConfirmButton::OnDisable() {
  Selectable::OnDisable();
  holding_ = false;
  StopWaiting();
}

void ConfirmButton::Wait() {
  waiting_ = true;
  waited_ = 0;
  eng::Log::Info(gameObject().name() + " waits for a second tap");
  // Saved before the pulse starts, because StopWaiting may kill it at a size in between.
  restScale_ = gameObject().transform().localScale();
  eng::Vec3 big{restScale_.x * pulseScale, restScale_.y * pulseScale, restScale_.z};
  pulse_ = eng::Tween::Scale(&gameObject(), big, 0.25f).SetLoops(-1, eng::LoopType::Yoyo);
}

void ConfirmButton::StopWaiting() {
  if (!waiting_) return;
  waiting_ = false;
  pulse_.Kill();
  gameObject().transform().setLocalScale(restScale_);
}

void ConfirmButton::Confirm() {
  StopWaiting();
  eng::Log::Info(gameObject().name() + " confirmed");
  eng::InvokeBindings(onConfirm);
}
