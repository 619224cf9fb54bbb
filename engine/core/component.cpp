/*
 * Keeps a component's lifecycle flags in step with its callbacks, and hands timed calls and
 * routines to the current engine. Enabling queues Start with the engine rather than calling it,
 * and the engine's step later calls runStart. Without a running engine the timed calls do nothing.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace eng {

Transform& Component::transform() const { return object_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // Before Awake only the flag changes and no callback runs.
  if (!object_ || !awoken_ || !object_->isLive()) return;
  // enabledCalled_ pairs the callbacks: a component enabled under a hidden object gets no OnEnable
  // here, and so no OnDisable when it is switched off again.
  if (e && object_->activeInHierarchy() && !enabledCalled_) runEnable();
  if (!e && enabledCalled_) runDisable();
}

void Component::runAwake() {
  awoken_ = true;
  Awake();
}

void Component::runEnable() {
  // Set before the callback, so an OnEnable that disables its own component gets its OnDisable.
  enabledCalled_ = true;
  OnEnable();
  // Enabling twice before the first Start queues the component twice; the engine skips the second
  // entry because started_ is set by then.
  if (!started_)
    if (Engine* e = Engine::Current()) e->scheduleStart(this);
}

void Component::runDisable() {
  enabledCalled_ = false;
  OnDisable();
}

void Component::runStart() {
  // Set first, so being disabled and enabled again inside Start does not queue another one.
  started_ = true;
  Start();
}

void Component::Invoke(std::string_view method, float delay) {
  if (Engine* e = Engine::Current()) e->timers().invoke(this, method, delay);
}
void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
  if (Engine* e = Engine::Current()) e->timers().invoke(this, method, delay, rate);
}
void Component::CancelInvoke(std::string_view method) {
  if (Engine* e = Engine::Current()) e->timers().cancel(this, method);
}
void Component::CancelInvoke() {
  if (Engine* e = Engine::Current()) e->timers().cancelAll(this);
}
bool Component::IsInvoking(std::string_view method) const {
  Engine* e = Engine::Current();
  return e && e->timers().isInvoking(this, method);
}

void Component::StartCoroutine(Routine routine) {
  Engine* e = Engine::Current();
  if (!e) return;
  if (!object_ || !object_->activeInHierarchy()) {
    // As the routine could never run on a hidden object, say so instead of silently dropping it.
    Log::Error("Coroutine couldn't be started because the game object '" + (object_ ? object_->name() : "") +
               "' is inactive!");
    return;
  }
  // The routine is started against the engine's running total of time, the same clock step() later
  // passes to routines.
  e->routines().start(this, std::move(routine), e->time().time);
}

void Component::StopAllCoroutines() {
  if (Engine* e = Engine::Current()) e->routines().stopAll(this);
}

}  // namespace eng
