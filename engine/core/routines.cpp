#include "engine/core/routines.h"

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an error: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown error");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  double now = Engine::Current() ? Engine::Current()->time().time : 0;
  wakeTime = now + w.seconds;
  nextFrame = false;
  until = nullptr;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  nextFrame = true;
  until = nullptr;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  nextFrame = false;
  until = std::move(w.condition);
  wakeTime = 0;
  return {};
}

Routines::~Routines() { clear(); }

void Routines::clear() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
  entries_.clear();
}

void Routines::start(Component* owner, Routine routine, double now) {
  Routine::Handle h = routine.release();
  if (!h) return;
  (void)now;
  // Runs at once up to the first wait.
  h.resume();
  if (h.done()) {
    h.destroy();
    return;
  }
  entries_.push_back(Entry{owner, owner, h, true});
}

void Routines::stopAll(const Component* owner) {
  // Marked only: the routine asking may be the one running now; it ends at its next wait.
  for (auto& e : entries_)
    if (e.ownerPtr == owner) e.stopped = true;
}

bool Routines::resume(Entry& entry, double now) {
  Routine::Handle h = entry.handle;  // `entry` may move if the routine starts another
  auto& p = h.promise();
  if (p.nextFrame) {
    if (entry.justStarted) return true;  // asked during this frame: wait for the next one
  } else if (p.until) {
    if (!p.until()) return true;
  } else if (p.wakeTime > now + kTimeEpsilon) {
    return true;
  }
  h.resume();
  return !h.done();
}

void Routines::run(double now) {
  size_t n = entries_.size();  // routines started while running wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    if (!entries_[i].handle) continue;
    if (entries_[i].stopped || !entries_[i].owner) {  // it ends without running further
      entries_[i].handle.destroy();
      entries_[i].handle = {};
      continue;
    }
    Routine::Handle h = entries_[i].handle;
    if (!resume(entries_[i], now) || entries_[i].stopped) {
      h.destroy();
      entries_[i].handle = {};
    }
  }
  for (auto& e : entries_) e.justStarted = false;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                 entries_.end());
}

}  // namespace eng
