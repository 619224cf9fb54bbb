#pragma once
// Builds scene objects from scene files (and copies of live objects).
//
// A scene file:
//   { "templates": { "Door": { ...object... } },
//     "include": ["store/doors.json"],          // more files: their templates and objects join
//     "objects": [ ...object... ] }
// An object:
//   { "name": "Door 0", "id": "door0", "template": "Door", "tag": "Untagged", "active": true,
//     "position": [x, y, z], "rotation": z or [x, y, z], "scale": s or [x, y] or [x, y, z],
//     "components": [ { "type": "SpriteRenderer", "enabled": true, "sprite": "door", ... } ],
//     "children": [ ...object... ] }
//   or { "include": "file.json" } in an object list, which splices that file's objects there.
// With "template", the object starts as a copy of the template and its own keys override:
// plain keys replace, components merge with the template's component of the same type (the
// n-th of that type), children merge by name; others are appended.
// References are written "Root/Child/Leaf" (from the scene root), "#id", or, inside copies,
// "./0/2" (child indices from the copy's root); "@n" after a path picks the n-th component.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/scene.h"

namespace eng {

class SceneBuilder {
 public:
  explicit SceneBuilder(Engine& engine) : engine_(engine) {}
  // Throws LoadError; on error nothing of the scene is kept.
  void buildScene(const std::string& file, Scene& scene,
                  std::vector<std::pair<std::string, Ref<SceneObject>>>& ids);
  static SceneObject* Copy(Engine& engine, const SceneObject& original, SceneObject* parent,
                           bool worldPositionStays);
  // Builds one object tree from JSON (same format as scene files) without activating it.
  std::unique_ptr<SceneObject> buildObject(const json& j, const std::string& parentPath);

 private:
  Engine& engine_;
  ReadContext ctx_;
  json templates_ = json::object();
  std::vector<std::string> includeStack_;
  std::vector<std::pair<std::string, SceneObject*>> ids_;

  struct Entry {
    std::shared_ptr<const json> file;  // keeps the parsed file alive
    const json* object;
    std::string fileName;
  };
  std::vector<std::shared_ptr<const json>> files_;
  json readFile(const std::string& file);
  void collectFile(const std::string& file, std::vector<Entry>& out);
  void buildChildren(SceneObject& obj, const json& list);
  // The object itself when it uses no template (no copy), else the merged copy in `storage`.
  const json& expandTemplate(const json& obj, int depth, json& storage);
  void readComponent(SceneObject& obj, const json& j);
  friend class LoadResolver;
};

json MergeObject(const json& base, const json& over);

}  // namespace eng
