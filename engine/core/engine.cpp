/*
 * Drives the frame loop and the component lifecycle, and passes pointer events, focus changes and
 * calls by name on to their receivers. The passes in step share the list live_: a component keeps
 * its slot number there, leaving only nulls the slot, and compactLive closes the gaps once no pass
 * of the frame is running. destroy merely queues, and flushDestroyed later runs the last callbacks
 * and frees, before any scene load is carried out.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/scene_builder.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

float Time::DeltaTime() { return g_current ? g_current->time().deltaTime : 0.0f; }
double Time::Now() { return g_current ? g_current->time().time : 0.0; }
// Without an engine the fixed step still reads 0.02 rather than zero, so dividing by it stays
// finite.
float Time::FixedDeltaTime() { return g_current ? g_current->time().fixedDeltaTime : 0.02f; }

Engine::Engine(EngineConfig config) : config_(config) {
  if (g_current) Log::Error("A second engine was created while one is running");
  g_current = this;
  time_.fixedDeltaTime = config.fixedDeltaTime;
  scenes_ = std::make_unique<SceneManager>(*this);
}

// The order matters: routines and timers go before the components they may point to, and g_current
// goes last, so destructors can still reach the engine through Current().
Engine::~Engine() {
  routines_.clear();
  timers_.clear();
  scenes_.reset();  // objects go while the engine can still unregister their components
  freeOwnedSystems();
  if (g_current == this) g_current = nullptr;
}

void Engine::freeOwnedSystems() {
  // Last installed first: a system may use those installed before it (the ad layer resumes
  // the sound when it goes), never those after it.
  while (!ownedSystems_.empty()) {
    std::unique_ptr<System> last = std::move(ownedSystems_.back());
    ownedSystems_.pop_back();
    // Taken while the system is alive, since dynamic_cast needs a live object; afterwards the
    // address is only compared, to find services that are this same object under another base
    // type.
    const void* object = dynamic_cast<const void*>(last.get());
    removeSystem(last.get());
    last.reset();
    std::erase_if(services_, [object](const auto& entry) { return entry.second.object == object; });
  }
}

void Engine::addSystem(System* s, int order) {
  // The sort is stable, so systems with equal order run in the order they were added.
  systems_.push_back({s, order});
  std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a.order < b.order; });
}

void Engine::addSystem(std::unique_ptr<System> s, int order) {
  // Must come before the move, which leaves s null.
  addSystem(s.get(), order);
  ownedSystems_.push_back(std::move(s));
}

void Engine::removeSystem(System* s) {
  systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [s](auto& e) { return e.system == s; }),
                 systems_.end());
}

void Engine::addPointerHandler(PointerHandler* h, int priority) {
  pointerHandlers_.emplace_back(h, priority);
  std::stable_sort(pointerHandlers_.begin(), pointerHandlers_.end(),
                   [](auto& a, auto& b) { return a.second < b.second; });
}

void Engine::removePointerHandler(PointerHandler* h) {
  pointerHandlers_.erase(
      std::remove_if(pointerHandlers_.begin(), pointerHandlers_.end(), [h](auto& e) { return e.first == h; }),
      pointerHandlers_.end());
}

bool Engine::dispatchPointer(const PointerEvent& e) {
  if (e.finger != 0 && !input_.multiTouchEnabled) return false;  // only the first finger acts
  input_.onPointer(e);
  // Walks a copy, so a handler may add or remove handlers; the change counts from the next event.
  for (auto& [h, prio] : std::vector(pointerHandlers_))
    if (h->handlePointer(e)) return true;
  return false;
}

void Engine::registerComponent(Component* c) {
  c->liveIndex_ = live_.size();
  live_.push_back(c);
}

void Engine::unregisterComponent(Component* c) {
  // After removal the index is the largest size_t, so a second call fails the range test and no
  // hole is counted twice.
  if (c->liveIndex_ < live_.size() && live_[c->liveIndex_] == c) {
    live_[c->liveIndex_] = nullptr;
    ++liveHoles_;
  }
  c->liveIndex_ = static_cast<size_t>(-1);
}

// Works in place because w never passes r: [A, null, B] becomes [A, B], and B's slot changes from
// 2 to 1. Run inside a pass over live_, this would make the loop skip components.
void Engine::compactLive() {
  // Keeps creation order; runs between frames only.
  size_t w = 0;
  for (size_t r = 0; r < live_.size(); ++r)
    if (live_[r]) {
      live_[r]->liveIndex_ = w;
      live_[w++] = live_[r];
    }
  live_.resize(w);
  liveHoles_ = 0;
}

void Engine::step(float dt) {
  time_.deltaTime = dt;
  time_.time += dt;
  ++time_.frameCount;

  accumulator_ += dt;
  int steps = 0;
  const double fixed = time_.fixedDeltaTime;
  // Whole steps are taken and the rest is carried over: at a step of 0.02, a frame of 0.05 runs
  // two and keeps 0.01, and the next such frame runs three. The epsilon lets a remainder just
  // short of a step through despite rounding.
  while (accumulator_ + kTimeEpsilon >= fixed && steps < config_.maxFixedStepsPerFrame) {
    accumulator_ -= fixed;
    ++steps;
    // The size is fixed up front, so components registered during the pass wait for the next one;
    // indexing survives a reallocation of live_.
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = live_[i];
      if (c && c->started_ && c->enabledCalled_) c->FixedUpdate();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->fixedStep(static_cast<float>(fixed));
  }
  // At the cap the backlog shrinks to one step at most: a frame of 0.5 runs eight steps of 0.02
  // and drops the remaining 0.34 to 0.02.
  if (steps == config_.maxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, fixed);

  // Start before the first Update; components enabled during Start start next frame.
  std::vector<Ref<Component>> starting;
  // The swap leaves toStart_ empty to collect what is scheduled during these Starts.
  starting.swap(toStart_);
  for (auto& r : starting)
    if (Component* c = r.get(); c && !c->started_ && c->enabledCalled_) c->runStart();

  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_ && c->enabledCalled_) c->Update();
  }

  timers_.run(time_.time);
  routines_.run(time_.time);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->frame(dt);

  flushDestroyed();
  for (auto& s : systems_) s.system->endOfFrame();
  // While asset files are still arriving a load waits; the runner carries it out when they are in.
  if (scenes_->hasPendingLoad() && !Paths::AnyArriving()) scenes_->applyPendingLoad();
  // Both tests must hold: 300 slots are compacted at 76 holes, not at 75, and small lists are left
  // alone until 65.
  if (liveHoles_ > 64 && liveHoles_ * 4 > live_.size()) compactLive();
}

void Engine::cancelPointers() {
  input_.cancelPointer();
  for (auto& [h, prio] : std::vector(pointerHandlers_)) h->cancelPointers();
}

void Engine::notifyFocus(bool hasFocus) {
  hasFocus_ = hasFocus;
  // Presses end before any component hears of the focus loss.
  if (!hasFocus) cancelPointers();
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = live_[i]; c && c->enabledCalled_) c->OnApplicationFocus(hasFocus);
}

void Engine::destroy(SceneObject* obj) {
  if (!obj || obj->destroyRequested()) return;
  // The mark keeps an object from being queued twice.
  obj->markDestroyRequested();
  doomedObjects_.push_back(obj);
}

void Engine::destroy(Component* c) {
  if (!c || c->destroyRequested()) return;
  c->markDestroyRequested();
  doomedComponents_.push_back(c);
}

namespace {
// Indices, not iterators: OnDisable and OnDestroy may add components or children.
void DisableAndDestroyTree(Engine& e, SceneObject* obj) {
  obj->markDestroyRequested();
  for (size_t i = 0; i < obj->components().size(); ++i) {
    Component* c = obj->components()[i].get();
    if (c->enabledCalled()) c->runDisable();
  }
  for (size_t i = 0; i < obj->children().size(); ++i) DisableAndDestroyTree(e, obj->children()[i].get());
  for (size_t i = 0; i < obj->components().size(); ++i) {
    Component* c = obj->components()[i].get();
    if (c->awoken() && !c->destroyRequested()) {
      c->markDestroyRequested();
      c->OnDestroy();
    }
    // After OnDestroy, so calls and routines started in there are cancelled too.
    e.timers().cancelAll(c);
    e.routines().stopAll(c);
  }
}
}  // namespace

void Engine::destroyNowKeepOwner(SceneObject* obj) { DisableAndDestroyTree(*this, obj); }

void Engine::destroyNow(SceneObject* obj) {
  DisableAndDestroyTree(*this, obj);
  if (SceneObject* p = obj->parent()) {
    p->detachChild(obj);  // the returned owner goes here, deleting the subtree
  } else if (Scene* s = obj->scene()) {
    s->detachRoot(obj);
  }
}

void Engine::flushDestroyed() {
  // Destroying may destroy more (OnDestroy of a component); loop until quiet.
  while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
    // Moving the list out lets callbacks queue more without disturbing this loop. Components go
    // before objects because the tree walk skips OnDestroy for a component already marked.
    auto comps = std::move(doomedComponents_);
    doomedComponents_.clear();
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c) continue;
      if (c->enabledCalled()) c->runDisable();
      if (c->awoken()) c->OnDestroy();
      timers_.cancelAll(c);
      routines_.stopAll(c);
      c->gameObject().removeComponent(c);
    }
    auto objs = std::move(doomedObjects_);
    doomedObjects_.clear();
    // If a parent and its child are both queued and the parent goes first, the child's Ref reads
    // null and is skipped.
    for (auto& r : objs)
      if (SceneObject* o = r.get()) destroyNow(o);
  }
}

SceneObject* Engine::instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays) {
  return SceneBuilder::Copy(*this, original, parent, worldPositionStays);
}

// An unknown method returns false silently; an argument that cannot be converted is also logged.
bool Engine::callMethod(Component* c, std::string_view method, const Arg& arg) {
  const TypeInfo* t = c ? c->type() : nullptr;
  const MethodInfo* m = t ? t->findMethod(method) : nullptr;
  if (!m) return false;
  Arg converted;
  if (!ConvertArg(arg, m->kind, converted)) {
    Log::Error("Method " + t->name + "." + std::string(method) + " cannot take the argument " +
               ArgToString(arg));
    return false;
  }
  m->call(c, converted);
  return true;
}

bool Engine::sendMessage(SceneObject* obj, std::string_view method, const Arg& arg) {
  if (!obj) return false;
  bool any = false;
  // A copy of the list: the method may add components.
  std::vector<Component*> comps;
  for (auto& c : obj->components()) comps.push_back(c.get());
  for (Component* c : comps) {
    const TypeInfo* t = c->type();
    // callMethod stands left of ||, so later components are still called once one has succeeded.
    if (t && t->findMethod(method)) any = callMethod(c, method, arg) || any;
  }
  if (!any) Log::Error("SendMessage " + std::string(method) + " has no receiver!");
  return any;
}

}  // namespace eng
