#pragma once
// The engine: one per process at a time. It owns the scenes, time, timed calls, routines and
// the modules (systems) that the platform installs (physics, tweens, audio, rendering).
//
// One frame (step):
//   1. time advances by dt
//   2. due physics steps at the fixed step: FixedUpdate of every component, then each
//      system's fixedStep (physics steps and delivers contacts)
//   3. Start of components that have not started yet
//   4. Update of every active and enabled component, in creation order
//   5. timed calls that are due, then routines whose wait is over
//   6. each system's frame (tweens, animation, particles, audio)
//   7. end of frame: destroyed objects go, then a requested scene load happens
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/pointer.h"
#include "engine/core/registry.h"
#include "engine/core/routines.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"

namespace eng {

class System {
 public:
  virtual ~System() = default;
  virtual void fixedStep(float /*dt*/) {}
  virtual void frame(float /*dt*/) {}
  virtual void endOfFrame() {}
  // The active scene is about to be replaced (kept objects stay).
  virtual void beforeSceneUnload() {}
};

struct EngineConfig {
  float fixedDeltaTime = 0.02f;
  int maxFixedStepsPerFrame = 8;  // a slow frame must not snowball into ever more steps
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  TypeRegistry& types() { return types_; }
  SceneManager& scenes() { return *scenes_; }
  Time& time() { return time_; }
  Timers& timers() { return timers_; }
  Routines& routines() { return routines_; }
  Input& input() { return input_; }

  // Systems run in the order of `order` (lower first); the engine does not own them unless given.
  void addSystem(System* s, int order = 0);
  void addSystem(std::unique_ptr<System> s, int order = 0);
  void removeSystem(System* s);

  // Services by type, for modules to find each other without globals. A service that is an
  // owned system is dropped when that system is freed, so nobody finds a freed one.
  template <class T>
  void setService(T* s) {
    const void* object = s;
    if constexpr (std::is_polymorphic_v<T>) object = s ? dynamic_cast<const void*>(s) : nullptr;
    services_[std::type_index(typeid(T))] = {s, object};
  }
  template <class T>
  T* service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.pointer);
  }

  void step(float dt);

  // Pointer handlers, lower priority first (the UI uses 0, 2D colliders 10).
  void addPointerHandler(PointerHandler* h, int priority);
  void removePointerHandler(PointerHandler* h);
  // Updates the input state and offers the event to the handlers; true if one took it.
  bool dispatchPointer(const PointerEvent& e);
  // Ends every press and drag in progress (see PointerHandler::cancelPointers); the pointer
  // counts as up. The platform calls it when the window loses focus, is hidden or is left.
  void cancelPointers();

  // Destroys at the end of the frame: the object with its subtree, or one component.
  void destroy(SceneObject* obj);
  void destroy(Component* c);
  // Copies an object with its subtree; references inside the copy point into the copy.
  // With a parent and worldPositionStays false (the default) the copy keeps the original's
  // local position, rotation and scale under the new parent.
  SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                           bool worldPositionStays = false);
  // Messages by name reach every component of the object that has the method.
  // Returns false (and logs the engine's error) when none has it.
  bool sendMessage(SceneObject* obj, std::string_view method, const Arg& arg = {});
  bool callMethod(Component* c, std::string_view method, const Arg& arg = {});

  // Tells every active and enabled component that the app gained or lost focus.
  void notifyFocus(bool hasFocus);
  // False from a focus loss until focus comes back (what notifyFocus was last told).
  bool hasFocus() const { return hasFocus_; }

  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // Component bookkeeping (used by scene objects).
  void registerComponent(Component* c);
  void unregisterComponent(Component* c);
  void scheduleStart(Component* c) { toStart_.push_back(c); }
  void destroyNow(SceneObject* obj);           // immediate
  void destroyNowKeepOwner(SceneObject* obj);  // lifecycle only; the owner frees the tree
  size_t systemsCount() const { return systems_.size(); }
  System* systemAt(size_t i) const { return systems_[i].system; }
  void flushDestroyed();

 private:
  EngineConfig config_;
  TypeRegistry types_;
  std::unique_ptr<SceneManager> scenes_;
  Time time_;
  Timers timers_;
  Routines routines_;
  Input input_;
  double accumulator_ = 0;
  bool quit_ = false;
  std::vector<Component*> live_;  // creation order; null where one went
  size_t liveHoles_ = 0;
  std::vector<Ref<Component>> toStart_;  // refs: a component may go before it starts
  std::vector<Ref<SceneObject>> doomedObjects_;
  std::vector<Ref<Component>> doomedComponents_;
  struct SystemEntry {
    System* system;
    int order;
  };
  std::vector<SystemEntry> systems_;
  std::vector<std::unique_ptr<System>> ownedSystems_;
  struct ServiceEntry {
    void* pointer;
    const void* object;  // the whole object behind it, to match the system that owns it
  };
  std::map<std::type_index, ServiceEntry> services_;
  void freeOwnedSystems();
  bool hasFocus_ = true;
  std::vector<std::pair<PointerHandler*, int>> pointerHandlers_;
  void compactLive();
};

}  // namespace eng
