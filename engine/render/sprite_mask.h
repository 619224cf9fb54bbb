#pragma once
// A sprite mask: its sprite's shape (pixels with alpha above alphaCutoff) decides where
// sprites with a mask interaction show. Masks are not drawn themselves. Every active mask of
// the scene takes part (a sprite inside any of them counts as inside).
#include "engine/core/component.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

class SpriteMask : public Component {
 public:
  const Sprite* sprite = nullptr;
  float alphaCutoff = 0.2f;

  Bounds bounds() const;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("sprite", &SpriteMask::sprite);
    b.field("alphaCutoff", &SpriteMask::alphaCutoff);
  }
};

}  // namespace eng
