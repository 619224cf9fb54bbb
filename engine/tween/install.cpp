#include "engine/tween/install.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"

namespace eng {

void InstallTween(Engine& engine) {
  if (engine.service<TweenManager>()) return;  // once per engine
  auto manager = std::make_unique<TweenManager>();
  engine.setService<TweenManager>(manager.get());
  // Order 0: tweens move things before animation and audio look at them in the same frame.
  engine.addSystem(std::move(manager), 0);
}

}  // namespace eng
