#pragma once
// Play state of one clip on one object: elapsed time, wrap mode, and the events passed.
#include "engine/animation/animation_clip.h"
#include "engine/core/handle.h"

namespace eng {

class Component;

class ClipPlayback {
 public:
  void start(ClipRef clip, WrapMode mode);
  void stop() {
    playing_ = false;
    elapsed_ = 0;
  }
  bool playing() const { return playing_; }
  float elapsed() const { return elapsed_; }
  const ClipRef& clip() const { return clip_; }
  // Moves play on by dt seconds, poses the object, then calls the events passed on the way.
  // `owner` is checked after each event: an event may stop play or destroy the player.
  void advance(Component& owner, float dt);

 private:
  ClipRef clip_;
  WrapMode mode_ = WrapMode::Once;
  float elapsed_ = 0;
  bool playing_ = false;
  bool fresh_ = false;  // nothing sampled yet: events at time 0 are still ahead
};

}  // namespace eng
