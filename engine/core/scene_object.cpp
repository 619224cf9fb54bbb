/*
 * Keeps the tree of scene objects: ownership, activation, lookup and moves. A parent owns its
 * children and an object owns its components, while the scene is found by climbing to the root.
 * Awake and enable callbacks need a live scene and an object that is active along with its
 * ancestors, so setActive, setParent and addChild test that state and hand changes to
 * propagateActivation. Callbacks may alter the tree during that walk, so it checks the state again
 * as it goes.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace eng {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children go first, while this object's components still exist. The components are then
  // unregistered before they are freed, so the engine is handed valid pointers.
  children_.clear();
  Engine* e = Engine::Current();
  for (auto& c : components_)
    if (e) e->unregisterComponent(c.get());
  components_.clear();
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Scene* SceneObject::scene() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

bool SceneObject::isLive() const {
  Scene* s = scene();
  return s && s->live();
}

void SceneObject::setActive(bool active) {
  if (active_ == active) return;
  // Under an inactive parent both was and now are false, so the flag changes without callbacks;
  // they follow when the parent is activated.
  bool was = isLive() && activeInHierarchy();
  active_ = active;
  bool now = isLive() && activeInHierarchy();
  if (was != now) propagateActivation(now);
}

// Handles an object's own components before its children. A child that is switched off itself is
// skipped along with its subtree.
void SceneObject::propagateActivation(bool nowActive) {
  // Indices, not iterators: a callback may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (activeInHierarchy() != nowActive) return;  // a callback changed it again; that call took over
    Component* c = components_[i].get();
    if (c->destroyRequested()) continue;
    if (nowActive) {
      if (!c->awoken()) c->runAwake();
      // Awake may have switched the component or the object off, so both are tested again;
      // enabledCalled prevents a second enable.
      if (c->enabled() && !c->enabledCalled() && activeInHierarchy()) c->runEnable();
    } else {
      if (c->enabledCalled()) c->runDisable();
      if (Engine* e = Engine::Current()) e->routines().stopAll(c);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    SceneObject* ch = children_[i].get();
    if (ch->active_ && activeInHierarchy() == nowActive) ch->propagateActivation(nowActive);
  }
}

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) {
      Log::Error("Cannot parent " + name_ + " under its own child");
      return;
    }
  // Read before detaching, because world values depend on the old parent.
  Vec3 worldPos = transform_.position();
  Vec3 worldRot = transform_.eulerAngles();
  Vec3 worldScale = transform_.lossyScale();
  bool was = isLive() && activeInHierarchy();

  // Owns the object between leaving its old owner and joining the new one.
  std::unique_ptr<SceneObject> self;
  Scene* sceneOfRoot = scene();
  if (parent_) {
    self = parent_->detachChild(this);
  } else if (scene_) {
    self = scene_->detachRoot(this);
  }
  if (!self) {
    Log::Error("setParent: " + name_ + " is not owned by a scene");
    return;
  }
  if (parent) {
    parent->children_.push_back(std::move(self));
    parent_ = parent;
    scene_ = nullptr;
  } else if (sceneOfRoot) {
    scene_ = sceneOfRoot;
    sceneOfRoot->addRoot(std::move(self), false);
  }
  if (worldPositionStays) {
    transform_.setPosition(worldPos);
    transform_.setEulerAngles(worldRot);
    Vec3 ps = parent ? parent->transform().lossyScale() : Vec3::one();
    // A world scale of 2 under a parent scale of 4 gives 0.5. On an axis where the parent's scale
    // is 0, the world value is kept to avoid the division.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_.setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  // Compared after the move and the transform are finished, so callbacks see the final placement.
  // A move between two active parents in live scenes fires none.
  bool now = isLive() && activeInHierarchy();
  if (was != now) propagateActivation(now);
}

SceneObject* SceneObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

// Takes the first matching child for a part and does not go back: with two children named A, "A/B"
// looks for B under the first. An empty path gives this object.
SceneObject* SceneObject::find(std::string_view path) const {
  const SceneObject* o = this;
  while (!path.empty() && o) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& c : o->children_)
      if (c->name_ == part && !c->destroyRequested_) {
        next = c.get();
        break;
      }
    o = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(o);
}

// Tests a child, then its whole subtree, before the next sibling; this object itself is not
// tested. activeOnly prunes an inactive child's subtree, whereas a child awaiting destruction is
// passed over but still searched.
SceneObject* SceneObject::findDeep(std::string_view name, bool activeOnly) const {
  for (auto& c : children_) {
    if (activeOnly && !c->active_) continue;
    if (c->name_ == name && !c->destroyRequested_) return c.get();
    if (SceneObject* f = c->findDeep(name, activeOnly)) return f;
  }
  return nullptr;
}

int SceneObject::siblingIndex() const {
  if (parent_) {
    for (size_t i = 0; i < parent_->children_.size(); ++i)
      if (parent_->children_[i].get() == this) return static_cast<int>(i);
  } else if (scene_) {
    const auto& r = scene_->roots();
    for (size_t i = 0; i < r.size(); ++i)
      if (r[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void SceneObject::setSiblingIndex(int index) {
  if (!parent_) return;  // root order only matters for drawing ties; scenes keep file order
  auto& v = parent_->children_;
  int from = siblingIndex();
  index = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
  auto item = std::move(v[static_cast<size_t>(from)]);
  v.erase(v.begin() + from);
  // index is the final position: moving A to 2 in A, B, C, D leaves B, C, D after the erase and
  // gives B, C, A, D.
  v.insert(v.begin() + index, std::move(item));
}

void SceneObject::setAsLastSibling() {
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}
void SceneObject::setAsFirstSibling() { setSiblingIndex(0); }

std::string SceneObject::path() const {
  std::string p = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

// The component is attached and registered before its callbacks run. If the object is not live and
// active, they wait for propagateActivation.
Component* SceneObject::addComponent(std::unique_ptr<Component> c, const TypeInfo* type) {
  Component* raw = c.get();
  raw->attach(this, type);
  components_.push_back(std::move(c));
  if (Engine* e = Engine::Current()) e->registerComponent(raw);
  if (isLive() && activeInHierarchy()) {
    raw->runAwake();
    if (raw->enabled() && !raw->enabledCalled() && activeInHierarchy()) raw->runEnable();
  }
  return raw;
}

void SceneObject::removeComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  // Unregistering must come first, as the erase frees the component.
  if (Engine* e = Engine::Current()) e->unregisterComponent(c);
  components_.erase(it);
}

// Takes ownership and leaves the local transform as it is, so the world placement follows the new
// parent, unlike setParent with worldPositionStays.
SceneObject* SceneObject::addChild(std::unique_ptr<SceneObject> child) {
  SceneObject* raw = child.get();
  raw->parent_ = this;
  raw->scene_ = nullptr;
  children_.push_back(std::move(child));
  if (isLive() && raw->activeInHierarchy()) raw->propagateActivation(true);
  return raw;
}

// Hands ownership to the caller without running callbacks; dropping the result destroys the child.
// Null means it was not a direct child.
std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](auto& p) { return p.get() == child; });
  if (it == children_.end()) return nullptr;
  auto out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

}  // namespace eng
