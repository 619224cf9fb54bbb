#pragma once
// Scales its object so the sprite of its renderer fits a square of `size` units in its parent's
// space, whatever the picture's own size: billed items take emoji and bagged-fruit pictures
// of very different sizes and must all look alike on the belt and in the cart.
#include "engine/core/component.h"
#include "engine/render/sprite.h"

class PictureFit : public eng::Component {
 public:
  float size = 1;

  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }
  void Fit();

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("size", &PictureFit::size);
  }

 private:
  const eng::Sprite* fitted_ = nullptr;
  float fittedSize_ = 0;
};
