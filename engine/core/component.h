#pragma once
// Behaviour attached to a scene object. The engine calls the lifecycle steps in this order:
//   Awake      once, when the object is first active in the hierarchy (at load, or later
//              when a hidden object is first shown, or at once for components added at run time)
//   OnEnable   after Awake, and each time the component or its object becomes active again
//   Start      once, before the component's first Update, at the start of the next frame
//   FixedUpdate every physics step (before the physics world steps), while active and enabled
//   Update     every frame, while active and enabled
//   OnDisable  when the component or its object stops being active (and before destruction)
//   OnDestroy  once, at the end of the frame in which the object or component was destroyed
// Components are visited in creation order (scene order: depth-first, parents first).
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"

namespace eng {

class SceneObject;
class Transform;
class Collider2D;
class Engine;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Pointer on this object's 2D collider: pressed, moved while held, released.
  virtual void OnPointerDown() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerUp() {}
  // Contacts between 2D colliders, delivered after the physics step, once per entering pair.
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(Collider2D* /*other*/) {}
  // The app gained (true) or lost (false) focus: sent to every active component.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  // Asked once of every component of a scene file just built, hidden objects too, with all
  // references resolved: what is wrong that only the whole scene shows (a call by name that
  // nothing receives), or empty. Each problem is logged as an error at load, with the path.
  virtual std::string LoadProblem() const { return {}; }

  SceneObject& gameObject() const { return *object_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isActiveAndEnabled() const;
  const TypeInfo* type() const { return type_; }

  // Timed calls of this component's own registered methods by name.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;
  // Timed routines; they stop when the object is hidden or destroyed.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

  // Engine internals.
  void attach(SceneObject* obj, const TypeInfo* type) {
    object_ = obj;
    type_ = type;
  }
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool enabledCalled() const { return enabledCalled_; }
  void runAwake();
  void runEnable();
  void runDisable();
  void runStart();
  bool destroyRequested() const { return destroyRequested_; }
  void markDestroyRequested() { destroyRequested_ = true; }

  // Scene-filled fields and named methods; "enabled" is handled by the loader itself.
  template <class B>
  static void Reflect(B&) {}

 private:
  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool destroyRequested_ = false;
  size_t liveIndex_ = static_cast<size_t>(-1);  // slot in the engine's update list
  friend class Engine;
};

}  // namespace eng
