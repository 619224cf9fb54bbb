#pragma once
// Advances the enabled animation players and animators once a frame, after Update (in the
// engine's systems' frame step), in the order they were enabled.
#include <vector>

#include "engine/core/engine.h"

namespace eng {

class AnimationSystem : public System {
 public:
  static AnimationSystem* Current();
  void add(Component* player);
  void remove(Component* player);
  void frame(float dt) override;

 private:
  std::vector<Component*> players_;
};

}  // namespace eng
