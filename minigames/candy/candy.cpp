/*
 * Ends a candy's life by height or age, and remembers the tubes it has struck so that repeated
 * contacts stay silent.
 */
#include "minigames/candy/candy.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "feedback/audio_manager.h"

void Candy::Update() {
  eng::Engine& e = *eng::Engine::Current();
  age_ += e.time().deltaTime;
  // Age adds up frame time, so at 0.02 s a frame the default 20 s lasts about 1000 frames.
  if (transform().position().y < missedBelowY || age_ > lifeSeconds) e.destroy(&gameObject());
}

void Candy::OnCollisionEnter2D(eng::Collider2D* other) {
  if (!other || !other->gameObject().compareTag("Tube")) return;
  // A tube's glass is its walls; a candy settling between them touches them again and again.
  const eng::SceneObject* glass =
      other->gameObject().parent() ? other->gameObject().parent() : &other->gameObject();
  // A second wall under the same parent gives the same pointer and returns here.
  if (std::find(clinked_.begin(), clinked_.end(), glass) != clinked_.end()) return;
  clinked_.push_back(glass);
  if (AudioManager* a = AudioManager::instance.get()) a->Play("Ball Collision With Glass");
  eng::Log::Info("Candy enter into the tube");
}
