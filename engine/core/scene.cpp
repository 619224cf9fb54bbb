/*
 * Owns the trees of scene objects, switches from one scene to the next and finds objects in them.
 * loadScene only notes an index; applyPendingLoad later acts on it through loadSceneNow and
 * loadSceneFile. The new scene is built completely before install removes the old one, so a
 * LoadError while building leaves the current scene in place. Roots passed to keepAcrossLoads move
 * into a second scene, kept_, which loads do not touch, and lookups by name, path or tag search
 * the active scene before it.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/json_limits.h"
#include "engine/core/log.h"
#include "engine/core/scene_builder.h"

namespace eng {

Scene::~Scene() { clear(); }

void Scene::clear() {
  // Children before parents is not needed: unique_ptr order is enough, but keep roots last-first
  // so later objects (which may refer to earlier ones) go first.
  while (!roots_.empty()) roots_.pop_back();
}

// Takes ownership and returns a plain pointer for use. In a scene that is not live yet nothing
// wakes here; install wakes its roots later. The scene pointer is set first, so code that runs on
// waking already finds its scene.
SceneObject* Scene::addRoot(std::unique_ptr<SceneObject> obj, bool activate) {
  SceneObject* raw = obj.get();
  raw->setSceneRoot(this);
  roots_.push_back(std::move(obj));
  if (activate && live_ && raw->activeSelf()) raw->propagateActivation(true);
  return raw;
}

// Hands ownership to the caller, or returns null when the object is not a root of this scene.
// Activation is not changed.
std::unique_ptr<SceneObject> Scene::detachRoot(SceneObject* obj) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [obj](auto& p) { return p.get() == obj; });
  if (it == roots_.end()) return nullptr;
  auto out = std::move(*it);
  roots_.erase(it);
  out->setSceneRoot(nullptr);
  return out;
}

// Roots may share a name, so when the rest of the path is not under one match the search goes on
// to the next. "Shop/Door" looks for root "Shop" and then for "Door" below it.
SceneObject* Scene::findPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name() != first || r->destroyRequested()) continue;
    if (slash == std::string_view::npos) return r.get();
    if (SceneObject* f = r->find(path.substr(slash + 1))) return f;
  }
  return nullptr;
}

// Searches one root with its whole subtree before the next root, so a deep match in an earlier
// root beats a later root of that name. With activeOnly, an inactive root hides everything below
// it.
SceneObject* Scene::findByName(std::string_view name, bool activeOnly) const {
  for (auto& r : roots_) {
    if (activeOnly && !r->activeSelf()) continue;
    if (r->name() == name && !r->destroyRequested()) return r.get();
    if (SceneObject* f = r->findDeep(name, activeOnly)) return f;
  }
  return nullptr;
}

// kept_ does not pass through install, which makes loaded scenes live, so it is made live here.
SceneManager::SceneManager(Engine& engine) : engine_(engine) { kept_.setLive(true); }

// Objects of the active scene go first, while the kept ones still exist.
SceneManager::~SceneManager() {
  if (active_) active_->clear();
  kept_.clear();
}

bool SceneManager::loadBuildList(const std::string& path) {
  json j;
  std::string error;
  bool missing = false;
  if (!ReadJsonFileWithin(path, JsonLimits::Small(), false, j, error, &missing)) {
    Log::Error(missing ? "Cannot read the build list " + path : "Damaged build list " + path + ": " + error);
    return false;
  }
  // A missing key or a wrong type throws. The list is filled locally first, so a damaged file
  // leaves the previous build list in force.
  try {
    std::vector<BuildEntry> list;
    for (auto& e : j.at("scenes"))
      list.push_back({e.at("name").get<std::string>(), e.at("file").get<std::string>()});
    // "data/list.json" gives "data/". Without a slash, npos + 1 wraps to 0 and the folder is
    // empty, so scene files are looked up by their bare names.
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    setBuildList(std::move(list), folder);
    return true;
  } catch (const std::exception& e) {
    Log::Error("Damaged build list " + path + ": " + e.what());
    return false;
  }
}

void SceneManager::setBuildList(std::vector<BuildEntry> list, std::string scenesFolder) {
  build_ = std::move(list);
  folder_ = std::move(scenesFolder);
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

void SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it has not been added to the build settings");
    return;
  }
  // Only noted, so the caller's scene stays alive while its code is still running. A later request
  // before applyPendingLoad replaces this one, and a refused one leaves it standing.
  pending_ = buildIndex;
}

// With duplicate names the first entry in the build list wins.
void SceneManager::loadScene(const std::string& name) {
  for (size_t i = 0; i < build_.size(); ++i)
    if (build_[i].name == name) {
      pending_ = static_cast<int>(i);
      return;
    }
  Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
}

void SceneManager::applyPendingLoad() {
  int index = pending_;
  // Cleared before loading, so a request made while the new scene wakes is kept for the next call
  // instead of being wiped.
  pending_ = -1;
  if (index >= 0) loadSceneNow(index);
}

bool SceneManager::loadSceneNow(int buildIndex, std::string* error) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    std::string msg = "No scene with build index " + std::to_string(buildIndex);
    Log::Error(msg);
    if (error) *error = msg;
    return false;
  }
  const BuildEntry& e = build_[static_cast<size_t>(buildIndex)];
  return loadSceneFile(folder_ + e.file, e.name, buildIndex, error);
}

// Builds into a scene of its own and hands it to install only when complete. On a LoadError the
// half-built scene is freed on return and the active one has not been touched.
bool SceneManager::loadSceneFile(const std::string& file, const std::string& name, int buildIndex,
                                 std::string* error) {
  SceneBuilder builder(engine_);
  auto scene = std::make_unique<Scene>(name, buildIndex);
  std::vector<std::pair<std::string, Ref<SceneObject>>> ids;
  try {
    builder.buildScene(file, *scene, ids);
  } catch (const LoadError& err) {
    Log::Error(err.what());
    if (error) *error = err.what();
    return false;
  }
  return install(std::move(scene), std::move(ids));
}

bool SceneManager::install(std::unique_ptr<Scene> scene,
                           std::vector<std::pair<std::string, Ref<SceneObject>>> ids) {
  if (active_) {
    // The systems are told while the old objects still exist, so they can let go of them.
    for (size_t i = 0; i < engine_.systemsCount(); ++i) engine_.systemAt(i)->beforeSceneUnload();
    // Objects of the old scene go first (OnDisable, OnDestroy), then the new one wakes.
    for (auto& r : active_->roots()) engine_.destroyNowKeepOwner(r.get());
    active_.reset();
  }
  // The ids and the active scene are replaced before anything wakes, so a lookup made by waking
  // code searches the new scene.
  ids_ = std::move(ids);
  active_ = std::move(scene);
  // Live from here on, so a root added by waking code is woken by addRoot; the snapshot below does
  // not include it if it was added during the loop.
  active_->setLive(true);
  // A snapshot: a root that keeps itself across loads while waking leaves the list.
  std::vector<Ref<SceneObject>> roots;
  for (auto& r : active_->roots()) roots.emplace_back(r.get());
  // Each root is checked again at its turn, because waking an earlier one may have destroyed or
  // deactivated it.
  for (auto& ref : roots)
    if (SceneObject* r = ref.get(); r && r->activeSelf()) r->propagateActivation(true);
  // Runs over a copy, so a callback may add or remove callbacks without upsetting the loop.
  for (auto& cb : std::vector(sceneLoaded)) cb(active_->name(), active_->buildIndex());
  return true;
}

// Moves the whole tree: passing a child keeps its root and everything under it. Calling it again
// does nothing.
void SceneManager::keepAcrossLoads(SceneObject* obj) {
  if (!obj) return;
  SceneObject* root = obj->root();
  Scene* s = root->scene();
  if (s == &kept_) return;
  if (!s) return;
  auto owned = s->detachRoot(root);
  // Added without activation, since the move must not wake the tree a second time.
  if (owned) kept_.addRoot(std::move(owned), false);
}

// Ids last until the next install, which replaces the whole list. For duplicates, find returns the
// earliest one still alive.
void SceneManager::registerId(const std::string& id, SceneObject* obj) { ids_.emplace_back(id, obj); }

// "#id" looks in the registered ids and also returns inactive objects. Text with a slash is a path
// from a root, anything else a name at any depth, and both of these return only objects active in
// the hierarchy. An inactive match in the active scene does not end the search; kept_ is tried
// next.
SceneObject* SceneManager::find(std::string_view path) const {
  if (!path.empty() && path[0] == '#') {
    for (auto& [id, o] : ids_)
      if (id == path.substr(1) && o) return o.get();
    return nullptr;
  }
  bool isPath = path.find('/') != std::string_view::npos;
  if (active_)
    if (SceneObject* o = isPath ? active_->findPath(path) : active_->findByName(path, true))
      if (o->activeInHierarchy()) return o;
  if (SceneObject* o = isPath ? kept_.findPath(path) : kept_.findByName(path, true))
    if (o->activeInHierarchy()) return o;
  return nullptr;
}

namespace {
// An inactive object ends the descent, as nothing below it can be active. One awaiting destruction
// is left out, but its children are still visited.
void CollectTag(const SceneObject* o, std::string_view tag, std::vector<SceneObject*>& out) {
  if (!o->activeInHierarchy()) return;
  if (o->compareTag(tag) && !o->destroyRequested()) out.push_back(const_cast<SceneObject*>(o));
  for (auto& c : o->children()) CollectTag(c.get(), tag, out);
}
}  // namespace

// The active scene comes before kept_ and parents before their children; findWithTag returns the
// first in this order.
std::vector<SceneObject*> SceneManager::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  if (active_)
    for (auto& r : active_->roots()) CollectTag(r.get(), tag, out);
  for (auto& r : kept_.roots()) CollectTag(r.get(), tag, out);
  return out;
}

SceneObject* SceneManager::findWithTag(std::string_view tag) const {
  auto all = findAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

}  // namespace eng
