#pragma once
// Owns every running tween and advances them once per frame (a System: after the components'
// Update, timed calls and routines). Records are pooled and reused, so a frame of running tweens
// allocates nothing. Tweens advance in the order they were started, which is also the order
// in which completion actions of one frame run; a tween started during the tween step (from a
// completion action) first advances in the next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tweener.h"

namespace eng {

class SceneObject;
class Component;

struct TweenRecord {
  uint32_t generation = 0;
  bool live = false;  // false: finished or killed, waiting to return to the pool
  ObjHandle target;
  SceneObject* object = nullptr;   // the target's object (itself, or the component's), for destroy checks
  Component* component = nullptr;  // set when the target is a component
  std::unique_ptr<Tweener> tweener;
  float durationOrSpeed = 0;
  double duration = 0;
  double delayLeft = 0;
  double position = 0;  // seconds into the current pass
  int loops = 1;
  int completedLoops = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool speedBased = false;
  bool started = false;
  std::function<void()> onComplete;
};

class TweenManager : public System {
 public:
  TweenManager() = default;
  ~TweenManager() override;
  // The manager of the running engine, or null when the tween module is not installed.
  static TweenManager* Current();

  // `target` identifies the tween for Kill; the tween stops silently once the target is gone.
  TweenHandle add(Object* target, std::unique_ptr<Tweener> tweener, float duration);
  TweenRecord* find(uint32_t index, uint32_t generation);

  // Kills without completing; returns how many tweens were stopped.
  int kill(const Object* target);
  int killAll();
  void killOne(TweenRecord& r) {
    if (r.live) retire(r);
  }
  int count(const Object* target) const;
  int activeCount() const;

  void frame(float dt) override;

 private:
  std::vector<std::unique_ptr<TweenRecord>> pool_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;  // pool indices in start order
  size_t deadInActive_ = 0;

  bool targetGone(const TweenRecord& r) const;
  bool advance(TweenRecord& r, double dt);  // true when the last pass has ended
  void apply(TweenRecord& r, double passTime);
  void retire(TweenRecord& r);
  void compact();
};

}  // namespace eng
