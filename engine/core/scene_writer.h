#pragma once
// Writes live objects back to JSON: the scene-file form (copies) and the flat dump of a run.
#include "engine/core/registry.h"

namespace eng {

class SceneObject;

// The object with its subtree in the scene-file form.
json WriteObjectTree(const SceneObject& obj, WriteContext& w);
// Every live object of the active scene and of those kept across loads, with its components'
// registered fields: {"time", "scene": {"name", "buildIndex"}, "objects": [...]}.
json DumpWorld(Engine& engine);
SceneObject* ResolveHandleRef(const std::string& ref);

}  // namespace eng
