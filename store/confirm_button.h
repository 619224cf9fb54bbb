#pragma once
// A UI button that asks to be sure: the first tap only wakes it (it pulses), and a second tap
// within `confirmWithin` seconds, or one press held for `holdSeconds`, calls onConfirm. The
// store's Home uses it: small children tap corners, and one stray tap must not end a visit.
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/ui/binding.h"
#include "engine/ui/selectable.h"

class ConfirmButton : public eng::Selectable {
 public:
  std::vector<eng::BoundCall> onConfirm;
  float confirmWithin = 2;  // seconds after the first tap
  float holdSeconds = 1;    // a press this long confirms by itself
  float pulseScale = 1.15f;

  void pointerDown(eng::Vec2 screen) override;
  void pointerUp(eng::Vec2 screen, bool over) override;
  void Update() override;
  void OnDisable() override;

  bool waiting() const { return waiting_; }

  template <class B>
  static void Reflect(B& b) {
    Selectable::Reflect(b);
    b.field("onConfirm", &ConfirmButton::onConfirm);
    b.field("confirmWithin", &ConfirmButton::confirmWithin);
    b.field("holdSeconds", &ConfirmButton::holdSeconds);
    b.field("pulseScale", &ConfirmButton::pulseScale);
  }

 private:
  void Wait();
  void StopWaiting();
  void Confirm();

  bool waiting_ = false;
  float waited_ = 0;
  bool holding_ = false;
  float held_ = 0;
  eng::Vec3 restScale_{1, 1, 1};
  eng::TweenHandle pulse_;
};
