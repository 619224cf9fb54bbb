#pragma once
// A handle to one running tween, for setting it up right after it was started:
//   Tween::Move(obj, {1, 2, 0}, 0.5f).SetEase(Ease::OutBounce).SetDelay(0.2f).OnComplete([] {...});
// The settings take effect before the tween first advances (in the engine's next tween step).
// A handle whose tween has ended, was killed or never started does nothing.
#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

namespace eng {

class TweenManager;
struct TweenRecord;

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenManager* m, uint32_t index, uint32_t generation)
      : m_(m), index_(index), generation_(generation) {}

  TweenHandle& SetEase(Ease ease);
  // Seconds before the tween starts; it reads its start value when the delay is over.
  TweenHandle& SetDelay(float seconds);
  // Number of passes (1 plays once, -1 repeats without end) and how each pass begins.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs once after the last pass, never when the tween is killed or its target is destroyed.
  TweenHandle& OnComplete(std::function<void()> action);
  // The duration given at creation is read as a speed in units per second; the duration is
  // then distance / speed, measured when the tween starts. Punches and shakes keep their duration.
  TweenHandle& SetSpeedBased(bool speedBased = true);
  // Stops the tween where it is, without completing it.
  void Kill();
  bool IsActive() const;

 private:
  TweenManager* m_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
  TweenRecord* record() const;
};

}  // namespace eng
