/*
 * Advances one clip's clock, poses the object, then sends the events whose time falls after the
 * previous position and up to the new one.
 */
#include "engine/animation/clip_playback.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace eng {

void ClipPlayback::start(ClipRef clip, WrapMode mode) {
  clip_ = std::move(clip);
  mode_ = mode == WrapMode::Default && clip_ ? clip_->wrapMode : mode;
  elapsed_ = 0;
  playing_ = clip_ != nullptr;
  fresh_ = true;
}

void ClipPlayback::advance(Component& owner, float dt) {
  if (!playing_ || !clip_) return;
  ClipRef clip = clip_;  // kept alive while events run
  const float length = clip->length;
  // Just below zero on the first step, so an event at time 0 passes the `at <= prev` test.
  float prev = fresh_ ? -1e-6f : elapsed_;
  fresh_ = false;
  elapsed_ += dt;
  bool finished = false;
  float local = WrapTime(elapsed_, length, mode_, finished);
  float now = finished ? length : elapsed_;
  clip->sample(owner.gameObject(), local);
  // Cleared before events go out, so an event that restarts play is not undone.
  if (finished) playing_ = false;

  if (clip->events.empty() || length <= 0) return;
  Ref<Component> self(&owner);
  Engine* engine = Engine::Current();
  bool once = mode_ == WrapMode::Once || mode_ == WrapMode::Default;
  long first = static_cast<long>(std::floor(std::max(prev, 0.0f) / length));
  long last = once ? 0 : static_cast<long>(std::floor(now / length));
  if (last - first > 64) first = last - 64;  // a huge step does not replay every lap
  for (long cycle = first; cycle <= last; ++cycle)
    for (const AnimationEvent& e : clip->events) {
      bool backwards = mode_ == WrapMode::PingPong && (cycle % 2) == 1;
      // Event time on the unwrapped clock. With length 2, an event at 0.5 falls at 2.5 in a loop's
      // second lap, but at 3.5 in PingPong's, which runs backwards.
      float at = static_cast<float>(cycle) * length + (backwards ? length - e.time : e.time);
      if (at <= prev || at > now) continue;
      if (engine) engine->sendMessage(&owner.gameObject(), e.function, e.arg);
      if (!self) return;
    }
}

}  // namespace eng
