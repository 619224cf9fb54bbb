#pragma once
// What physics needs from rendering, in one place: the draw order of objects (for picking the
// topmost collider under a finger), the main camera's screen-to-world mapping, and
// a sprite's pixels (for sprite-shaped polygons).
#include "engine/core/math.h"
#include "engine/physics/sprite_outline.h"

namespace eng {

class SceneObject;

// True when a is drawn above b: render's own draw order (sorting groups, layers, orders, z),
// with the hierarchy order for a tie, which is the order drawing uses too.
bool DrawnAbove(const SceneObject& a, const SceneObject& b);
// Reference-screen pixels (1280x720, origin top-left) to a world point through the main camera.
Vec2 ScreenToWorld(Vec2 screen);
// The alpha of the object's current sprite; false when it has no sprite with pixels.
bool SpriteAlphaOf(const SceneObject& obj, AlphaMask& out);

}  // namespace eng
