#include "engine/core/timers.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace eng {

namespace {
// A destroy request takes effect for timed calls at once: the object is only freed at the end
// of the frame, but a call falling due in between must not run on something being torn down.
bool AwaitingDestruction(const Component& c) {
  if (c.destroyRequested()) return true;
  for (const SceneObject* o = &c.gameObject(); o; o = o->parent())
    if (o->destroyRequested()) return true;
  return false;
}
}  // namespace

bool Timers::invoke(Component* target, std::string_view method, float delay, float repeatRate) {
  if (!target) return false;
  const TypeInfo* t = target->type();
  if (!t || !t->findMethod(method)) {
    Log::Error("Trying to Invoke method: " + (t ? t->name : std::string("?")) + "." + std::string(method) +
               " couldn't be called.");
    return false;
  }
  double now = Engine::Current() ? Engine::Current()->time().time : now_;
  calls_.push_back({target, std::string(method), now + std::max(0.0f, delay), repeatRate, seq_++});
  return true;
}

void Timers::cancel(Component* target, std::string_view method) {
  for (auto& c : calls_)
    if (c.target.get() == target && c.method == method) c.cancelled = true;
}

void Timers::cancelAll(Component* target) {
  for (auto& c : calls_)
    if (c.target.get() == target) c.cancelled = true;
}

bool Timers::isInvoking(const Component* target, std::string_view method) const {
  for (auto& c : calls_)
    if (!c.cancelled && c.target.get() == target && c.method == method) return true;
  return false;
}

void Timers::run(double now) {
  now_ = now;
  // Calls that fall due are run in due order; ties in the order they were asked for.
  for (;;) {
    Call* next = nullptr;
    for (auto& c : calls_)
      if (!c.cancelled && c.due <= now + kTimeEpsilon &&
          (!next || c.due < next->due || (c.due == next->due && c.seq < next->seq)))
        next = &c;
    if (!next) break;
    Component* target = next->target.get();
    std::string method = next->method;
    if (!target || AwaitingDestruction(*target)) {
      next->cancelled = true;
      continue;
    }
    if (next->rate > 0) {
      next->due += next->rate;
      next->seq = seq_++;
    } else {
      next->cancelled = true;
    }
    if (Engine* e = Engine::Current()) e->callMethod(target, method);
  }
  calls_.erase(
      std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled || !c.target; }),
      calls_.end());
}

}  // namespace eng
