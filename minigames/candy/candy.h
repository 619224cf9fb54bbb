#pragma once
// A falling candy: the template keeps where new candies appear; a candy that hits a tube's
// glass clinks once for each tube it meets, however long it lies against it. A candy counts in
// one tube at most once, and one that missed every tray and
// tube (fallen off the screen, or stuck somewhere for longer than a belt's pass) is removed,
// so a button held for minutes keeps the factory as light as a short press does.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

class Candy : public eng::Component {
 public:
  eng::Vec3 spawnPoint;
  eng::Ref<eng::SpriteRenderer> candySprites;
  float missedBelowY = -6;  // world y under the trays; a candy down there has missed them all
  float lifeSeconds = 20;   // twice a belt's pass: a candy on a tray is gone with its reset first

  // Set by the tube that counted this candy; it never counts again.
  bool counted = false;

  void Update() override;
  void OnCollisionEnter2D(eng::Collider2D* other) override;

  float age() const { return age_; }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("spawnPoint", &Candy::spawnPoint);
    b.field("candySprites", &Candy::candySprites);
    b.field("missedBelowY", &Candy::missedBelowY);
    b.field("lifeSeconds", &Candy::lifeSeconds);
    b.field("counted", &Candy::counted);
  }

 private:
  float age_ = 0;
  // The glass of each tube this candy has clinked on; compared, never followed.
  std::vector<const eng::SceneObject*> clinked_;
};
