#pragma once
// A falling candy: the template keeps where new candies appear; a candy that hits a tube's
// glass clinks.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

class Candy : public eng::Component {
 public:
  eng::Vec3 spawnPoint;
  eng::Ref<eng::SpriteRenderer> candySprites;

  void OnCollisionEnter2D(eng::Collider2D* other) override;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("spawnPoint", &Candy::spawnPoint);
    b.field("candySprites", &Candy::candySprites);
  }
};
