#pragma once
// Pointer routing: the platform hands each pointer event (in reference-screen pixels) to the
// handlers in priority order (UI first, then 2D colliders) until one takes it.
#include <optional>

#include "engine/core/input.h"

namespace eng {

class SceneObject;

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // True when this handler took the event (the ones after it do not see it).
  virtual bool handlePointer(const PointerEvent& e) = 0;
  // The presses in progress end without a release (focus lost, window hidden or left): what
  // was pressed is let go as if released beside it, so nothing counts as held or dropped.
  virtual void cancelPointers() {}
};

// Where an object shows on the reference screen (UI rectangles and world objects alike); used by
// input scripts that tap an object by its path.
class ScreenLocator {
 public:
  virtual ~ScreenLocator() = default;
  virtual std::optional<Vec2> screenCenter(SceneObject& obj) = 0;
};

}  // namespace eng
