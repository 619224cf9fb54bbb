#pragma once
// A scene object: a named node of the scene tree that owns its children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace eng {

class Component;
class Scene;
struct TypeInfo;

class SceneObject : public Object {
 public:
  explicit SceneObject(std::string name = "GameObject");
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Showing and hiding. activeInHierarchy is true when this and every parent are active.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  SceneObject* parent() const { return parent_; }
  // Moves this object under a new parent (nullptr: a root of its scene). With
  // worldPositionStays the object keeps where it is on screen.
  void setParent(SceneObject* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* child(int index) const;
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'.
  SceneObject* find(std::string_view path) const;
  // Depth-first search of the whole subtree (this object excluded) by name; with activeOnly,
  // hidden objects and everything under them are skipped.
  SceneObject* findDeep(std::string_view name, bool activeOnly = false) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling();
  // "Root/Child/Grandchild" from the scene root.
  std::string path() const;
  Scene* scene() const;
  SceneObject* root();
  // In a scene that is running (not one being built): lifecycle steps happen.
  bool isLive() const;

  // Components, in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // This object first, then its subtree depth-first; includeInactive also searches hidden objects.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  // Adds a component at run time; it is created (and enabled) at once if the object is active.
  template <class T>
  T* addComponent();
  Component* addComponent(std::unique_ptr<Component> c, const TypeInfo* type);

  // Internals used by the scene loader and the engine.
  SceneObject* addChild(std::unique_ptr<SceneObject> child);
  std::unique_ptr<SceneObject> detachChild(SceneObject* child);
  void setSceneRoot(Scene* s) { scene_ = s; }
  bool destroyRequested() const { return destroyRequested_; }
  void markDestroyRequested() { destroyRequested_ = true; }
  // Runs enable/awake or disable for this subtree after activeInHierarchy changed.
  void propagateActivation(bool nowActive);
  void removeComponent(Component* c);

 private:
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool destroyRequested_ = false;
  Transform transform_{*this};
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots; children ask their root
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  void collectInChildren(const void* typeTag, bool includeInactive, std::vector<Component*>& out,
                         bool (*match)(Component*), bool firstOnly) const;
};

}  // namespace eng

#include "engine/core/component.h"

namespace eng {

template <class T>
T* SceneObject::getComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (auto& ch : children_)
    if (includeInactive || ch->activeSelf())
      if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : getComponents<T>()) out.push_back(t);
  for (auto& ch : children_)
    if (includeInactive || ch->activeSelf())
      for (T* t : ch->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent())
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* SceneObject::addComponent() {
  return static_cast<T*>(addComponent(std::make_unique<T>(), &ComponentInfo<T>::Get()));
}

}  // namespace eng
