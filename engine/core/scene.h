#pragma once
// Scenes: trees of scene objects built from JSON files of the build list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace eng {

class Engine;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  SceneObject* addRoot(std::unique_ptr<SceneObject> obj, bool activate = true);
  std::unique_ptr<SceneObject> detachRoot(SceneObject* obj);
  // "Root/Child/..." from this scene's roots.
  SceneObject* findPath(std::string_view path) const;
  // Depth-first search of every object by name (with activeOnly, only shown ones).
  SceneObject* findByName(std::string_view name, bool activeOnly = false) const;
  void clear();
  bool live() const { return live_; }
  void setLive(bool l) { live_ = l; }

 private:
  bool live_ = false;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

struct BuildEntry {
  std::string name;
  std::string file;  // relative to the scenes folder
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // The build list: assets/scenes/build.json, [{"name": ..., "file": ...}, ...] in index order.
  bool loadBuildList(const std::string& path);
  void setBuildList(std::vector<BuildEntry> list, std::string scenesFolder);
  const std::vector<BuildEntry>& buildList() const { return build_; }
  int sceneCount() const { return static_cast<int>(build_.size()); }
  const std::string& scenesFolder() const { return folder_; }

  // Requests replacing the active scene; carried out at the end of the frame.
  void loadScene(int buildIndex);
  void loadScene(const std::string& name);
  // Loads at once; false (with one error line) if the scene cannot be built; the old scene stays.
  bool loadSceneNow(int buildIndex, std::string* error = nullptr);
  // Builds a scene from a file that is not in the build list (tests, fixtures).
  bool loadSceneFile(const std::string& file, const std::string& name, int buildIndex,
                     std::string* error = nullptr);
  bool hasPendingLoad() const { return pending_ >= 0; }
  void applyPendingLoad();

  Scene* active() const { return active_.get(); }
  int activeBuildIndex() const { return active_ ? active_->buildIndex() : -1; }
  std::string activeName() const { return active_ ? active_->name() : std::string(); }
  // Objects kept across loads live here.
  Scene& kept() { return kept_; }
  void keepAcrossLoads(SceneObject* root);

  // Called after each load with the new scene's name and build index.
  std::vector<std::function<void(const std::string&, int)>> sceneLoaded;

  // The first object shown in the hierarchy with this name, or at this path ("Root/Child"), in
  // the active scene, then among kept objects; "#id" finds by scene id. Hidden objects are
  // not found (reach them through a shown parent).
  SceneObject* find(std::string_view pathOrName) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;

  // Used by the loader.
  void registerId(const std::string& id, SceneObject* obj);

 private:
  Engine& engine_;
  std::vector<BuildEntry> build_;
  std::string folder_;
  std::unique_ptr<Scene> active_;
  Scene kept_{"DontDestroyOnLoad", -1};
  int pending_ = -1;
  std::vector<std::pair<std::string, Ref<SceneObject>>> ids_;
  bool install(std::unique_ptr<Scene> scene, std::vector<std::pair<std::string, Ref<SceneObject>>> ids);
  friend class SceneBuilder;
};

}  // namespace eng
