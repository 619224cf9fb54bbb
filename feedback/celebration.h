#pragma once
// A party a scene puts on at a big moment (the coin that ends a visit): balloons float up
// from below the screen, swaying, its particle systems burst and a cheer plays. Reached by
// name (an EffectCue's binding), so which moment gets it stays scene data.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"

class Celebration : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SceneObject>> balloons;  // hidden until the party, below the screen
  std::vector<eng::Ref<eng::ParticleSystem>> effects;
  std::string cheer;  // a sound of the registry; empty: none
  float rise = 12;    // how far up a balloon floats (local units)
  float riseSeconds = 2.6f;
  float stagger = 0.12f;  // between one balloon's start and the next
  float sway = 0.35f;     // side to side, either way

  void Awake() override;
  void Play();

  bool playing() const { return playing_; }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("balloons", &Celebration::balloons);
    b.field("effects", &Celebration::effects);
    b.field("cheer", &Celebration::cheer);
    b.field("rise", &Celebration::rise);
    b.field("riseSeconds", &Celebration::riseSeconds);
    b.field("stagger", &Celebration::stagger);
    b.field("sway", &Celebration::sway);
    b.method("Play", &Celebration::Play);
  }

 private:
  std::vector<eng::Vec3> rest_;  // each balloon's start, so a second party starts there again
  bool playing_ = false;
};
