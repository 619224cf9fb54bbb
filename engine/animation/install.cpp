/*
 * Makes the animation components known to an engine and hands it the system that ticks them.
 */
#include "engine/animation/install.h"

#include <memory>

#include "engine/animation/animation_player.h"
#include "engine/animation/animation_system.h"

namespace eng {

void InstallAnimation(Engine& engine) {
  engine.types().add<AnimationPlayer>("AnimationPlayer").add<Animator>("Animator");
  auto system = std::make_unique<AnimationSystem>();
  // Taken before the move below, which leaves `system` null.
  engine.setService<AnimationSystem>(system.get());
  engine.addSystem(std::move(system), 20);
}

}  // namespace eng
