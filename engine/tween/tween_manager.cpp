/*
 * Keeps tweens in a pool of records and steps them: add() fills a record and lists its index in
 * active_, frame() advances the listed ones in order, and compact() returns the dead ones to the
 * free list. Killing or finishing a tween only clears its live flag and raises deadInActive_,
 * because a completion action may kill tweens while frame() is walking the list. Handles reach a
 * record through its index and generation, so one kept past its tween finds nothing. Their
 * settings are written straight into the record, where advance() reads them at the next step.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace eng {

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() {
  Engine* e = Engine::Current();
  return e ? e->service<TweenManager>() : nullptr;
}

TweenHandle TweenManager::add(Object* target, std::unique_ptr<Tweener> tweener, float duration) {
  if (!target || !tweener) {
    Log::Error("Tween: no target given; the tween was not started");
    return {};
  }
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(pool_.size());
    // Each record has its own heap block, so the reference frame() holds stays valid when a
    // completion action adds tweens and pool_ grows.
    pool_.push_back(std::make_unique<TweenRecord>());
    free_.reserve(pool_.capacity());  // so retiring records in a frame never grows it
  }
  TweenRecord& r = *pool_[index];
  // The generation outlives the reset below, so handles to the record's former tween stop
  // matching. The first use gets 1.
  uint32_t generation = r.generation + 1;
  r = TweenRecord{};
  r.generation = generation;
  r.live = true;
  r.target = target->handle();
  // A target that is neither a component nor a scene object leaves both pointers null; its handle
  // alone then tells whether it is gone.
  r.component = dynamic_cast<Component*>(target);
  r.object = r.component ? &r.component->gameObject() : dynamic_cast<SceneObject*>(target);
  r.tweener = std::move(tweener);
  r.durationOrSpeed = duration;
  r.duration = duration > 0 ? duration : 0;
  active_.push_back(index);
  return {this, index, generation};
}

TweenRecord* TweenManager::find(uint32_t index, uint32_t generation) {
  if (index >= pool_.size()) return nullptr;
  TweenRecord* r = pool_[index].get();
  return r->live && r->generation == generation ? r : nullptr;
}

// The handle must be tested first: `component` and `object` are raw pointers and may be followed
// only while the target still exists.
bool TweenManager::targetGone(const TweenRecord& r) const {
  if (!Object::Alive(r.target)) return true;
  // Destroyed this frame counts as gone, though the object is freed only at the frame's end.
  if (r.component && r.component->destroyRequested()) return true;
  // Parents are walked too, so a child's tween stops as soon as an ancestor is asked to be
  // destroyed.
  for (const SceneObject* o = r.object; o; o = o->parent())
    if (o->destroyRequested()) return true;
  return false;
}

// Expects a live record, since a second call would count it twice and make activeCount() too low.
// The tweener and the action stay in place until compact().
void TweenManager::retire(TweenRecord& r) {
  r.live = false;
  ++deadInActive_;
}

int TweenManager::kill(const Object* target) {
  if (!target) return 0;
  ObjHandle h = target->handle();
  int n = 0;
  for (uint32_t i : active_) {
    TweenRecord& r = *pool_[i];
    if (r.live && r.target == h) {
      retire(r);
      ++n;
    }
  }
  return n;
}

int TweenManager::killAll() {
  int n = 0;
  for (uint32_t i : active_) {
    TweenRecord& r = *pool_[i];
    if (r.live) {
      retire(r);
      ++n;
    }
  }
  return n;
}

int TweenManager::count(const Object* target) const {
  if (!target) return 0;
  ObjHandle h = target->handle();
  int n = 0;
  for (uint32_t i : active_)
    if (pool_[i]->live && pool_[i]->target == h && !targetGone(*pool_[i])) ++n;
  return n;
}

int TweenManager::activeCount() const { return static_cast<int>(active_.size() - deadInActive_); }

// Odd passes of a yoyo feed the ease mirrored time: a quarter into the second pass it evaluates
// 0.75, retracing the first pass. A tween of no length goes straight to progress 1.
void TweenManager::apply(TweenRecord& r, double passTime) {
  float u = r.duration > 0 ? static_cast<float>(passTime / r.duration) : 1.0f;
  bool backwards = r.loopType == LoopType::Yoyo && r.completedLoops % 2 == 1;
  r.tweener->update(Evaluate(r.ease, backwards ? 1 - u : u));
}

bool TweenManager::advance(TweenRecord& r, double dt) {
  if (r.delayLeft > 0) {
    // With a delay of 0.05 and frames of 0.02, the third frame leaves -0.01, so the tween runs for
    // 0.01 in that same frame.
    r.delayLeft -= dt;
    if (r.delayLeft > kTimeEpsilon) return false;
    dt = std::max(0.0, -r.delayLeft);  // what is left of this frame runs the tween
    r.delayLeft = 0;
  }
  if (!r.started) {
    r.started = true;
    // Must come before distance(), which needs the start value. 10 units at speed 4 then take 2.5
    // seconds, while a negative distance keeps the given duration.
    r.tweener->start();
    if (r.speedBased) {
      float d = r.tweener->distance();
      if (d >= 0) {
        if (r.durationOrSpeed > 0) {
          r.duration = d / r.durationOrSpeed;
        } else {
          Log::Error("Tween: a speed-based tween needs a speed above 0; it ends at once");
          r.duration = 0;
        }
      }
    }
  }
  // One frame may cross several passes. With duration 0.5, position 0.4 and dt 0.25, the pass ends
  // after 0.1 and the next one begins with the other 0.15.
  for (;;) {
    double remaining = r.duration - r.position;
    if (dt < remaining - kTimeEpsilon) {
      r.position += dt;
      apply(r, r.position);
      return false;
    }
    dt = std::max(0.0, dt - remaining);  // leftover time runs into the next pass
    // Applied before completedLoops goes up, because apply() takes the yoyo direction from that
    // count.
    apply(r, r.duration);
    r.position = 0;
    ++r.completedLoops;
    if (r.loops >= 0 && r.completedLoops >= r.loops) return true;
    if (r.loopType == LoopType::Incremental) r.tweener->shift();
    // An endless pass of no length would spin here forever: one pass a frame.
    if (r.duration <= kTimeEpsilon) return false;
  }
}

void TweenManager::frame(float dt) {
  // Only tweens that exist now advance; completion actions may add more (they wait a frame).
  const size_t n = active_.size();
  // Walks by index, since an action that starts a tween can reallocate active_ and would
  // invalidate iterators.
  for (size_t k = 0; k < n; ++k) {
    TweenRecord& r = *pool_[active_[k]];
    if (!r.live) continue;
    if (targetGone(r)) {
      retire(r);
      continue;
    }
    if (!advance(r, dt)) continue;
    retire(r);
    // Moved out first: the action may start tweens (reusing records) or kill this one's target.
    std::function<void()> done = std::move(r.onComplete);
    r.onComplete = nullptr;
    // Checked again because the last update may itself have led to the target's destruction.
    if (done && !targetGone(r)) done();
  }
  if (deadInActive_ > 0) compact();
}

void TweenManager::compact() {
  // By hand: std::stable_partition would take a temporary buffer from the heap each time.
  size_t kept = 0;
  // Live indices slide forward in order: 5, 2, 7 with 2 dead becomes 5, 7, and 2 goes to the free
  // list.
  for (uint32_t i : active_) {
    TweenRecord& r = *pool_[i];
    if (r.live) {
      active_[kept++] = i;
      continue;
    }
    // Releases whatever the tweener and the action captured now, not when the record is next
    // reused.
    r.tweener.reset();
    r.onComplete = nullptr;
    free_.push_back(i);
  }
  active_.resize(kept);
  deadInActive_ = 0;
}

// --- handle ------------------------------------------------------------------------------

TweenRecord* TweenHandle::record() const { return m_ ? m_->find(index_, generation_) : nullptr; }

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenRecord* r = record()) r->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Ignored once the tween has started, as its start value has been read by then.
  if (TweenRecord* r = record(); r && !r->started) r->delayLeft = seconds > 0 ? seconds : 0;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (TweenRecord* r = record()) {
    // 0 is taken as 1 and any negative number as -1, which advance() treats as endless.
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
  if (TweenRecord* r = record()) r->onComplete = std::move(action);
  return *this;
}

TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
  if (TweenRecord* r = record(); r && !r->started) r->speedBased = speedBased;
  return *this;
}

void TweenHandle::Kill() {
  if (TweenRecord* r = record()) m_->killOne(*r);
}

bool TweenHandle::IsActive() const { return record() != nullptr; }

}  // namespace eng
