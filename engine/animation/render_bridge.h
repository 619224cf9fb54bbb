#pragma once
// What animation needs from rendering: a sprite renderer's picture (by sprite name) and colour.
#include <string>

#include "engine/core/math.h"

namespace eng {
class SceneObject;
// False when the object has no SpriteRenderer (or no sprite of that name).
bool SetRendererSprite(SceneObject& obj, const std::string& spriteName);
bool SetRendererColor(SceneObject& obj, Color color);
}  // namespace eng
