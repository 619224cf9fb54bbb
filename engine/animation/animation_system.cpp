/*
 * Keeps the list of enabled players and ticks them each frame. Components add and remove
 * themselves.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animation_player.h"

namespace eng {

AnimationSystem* AnimationSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->service<AnimationSystem>() : nullptr;
}

void AnimationSystem::add(Component* p) {
  // Adding twice must not tick a player twice in one frame.
  if (std::find(players_.begin(), players_.end(), p) == players_.end()) players_.push_back(p);
}

void AnimationSystem::remove(Component* p) {
  players_.erase(std::remove(players_.begin(), players_.end(), p), players_.end());
}

void AnimationSystem::frame(float dt) {
  // Refs: an event may disable, destroy or add players while we go.
  std::vector<Ref<Component>> list(players_.begin(), players_.end());
  // Works on the copy: a player added by an event first ticks next frame, and one destroyed or
  // disabled earlier in this pass is skipped.
  for (auto& r : list) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* p = dynamic_cast<AnimationPlayer*>(c))
      p->tick(dt);
    else if (auto* a = dynamic_cast<Animator*>(c))
      a->tick(dt);
  }
}

}  // namespace eng
