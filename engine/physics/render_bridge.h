#pragma once
// What physics needs from rendering, in one place: the draw order of an object's sprite (for
// picking the topmost collider under a finger), the main camera's screen-to-world mapping, and
// a sprite's pixels (for sprite-shaped polygons).
#include "engine/core/math.h"
#include "engine/physics/sprite_outline.h"

namespace eng {

class SceneObject;

struct SortKey {
  int layer = 0;  // sorting layer's place in the layer list (later draws on top)
  int order = 0;  // sorting order within the layer
  auto operator<=>(const SortKey&) const = default;
};

// The sorting layer and order of the object's SpriteRenderer; {0, 0} without one.
SortKey RendererSortKey(const SceneObject& obj);
// Reference-screen pixels (1280x720, origin top-left) to a world point through the main camera.
Vec2 ScreenToWorld(Vec2 screen);
// The alpha of the object's current sprite; false when it has no sprite with pixels.
bool SpriteAlphaOf(const SceneObject& obj, AlphaMask& out);

}  // namespace eng
