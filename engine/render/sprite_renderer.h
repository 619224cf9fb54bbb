#pragma once
// Draws a sprite at its object's transform: pivot at the object's position, one world unit per
// pixelsPerUnit pixels, tinted by color (alpha fades it), mirrored by flips or negative scale.
#include <array>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
template <>
struct EnumNames<SpriteMaskInteraction> {
  static constexpr std::array names{"None", "VisibleInsideMask", "VisibleOutsideMask"};
};

class SpriteRenderer : public Renderer {
 public:
  const Sprite* sprite = nullptr;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
  // A backdrop: its outermost rows and columns reach on to the screen's edges, so a screen
  // wider or taller than the picture shows its wall and floor continued, not the clear colour.
  bool extendToScreenEdges = false;
  // The picture drawn this many times its size about the object's pivot, its object (and a
  // collider shaped from the sprite) unchanged: small bodies that must read bigger on screen.
  float drawScale = 1;

  // World-space box around the drawn sprite (rotation included); empty at the position
  // when there is no sprite.
  Bounds bounds() const override;
  // The four corners in world space: lower-left, lower-right, upper-right, upper-left.
  std::array<Vec2, 4> worldCorners() const;

  template <class B>
  static void Reflect(B& b) {
    Renderer::Reflect(b);
    b.field("sprite", &SpriteRenderer::sprite);
    b.field("color", &SpriteRenderer::color);
    b.field("flipX", &SpriteRenderer::flipX);
    b.field("flipY", &SpriteRenderer::flipY);
    b.field("maskInteraction", &SpriteRenderer::maskInteraction);
    b.field("extendToScreenEdges", &SpriteRenderer::extendToScreenEdges);
    b.field("drawScale", &SpriteRenderer::drawScale);
  }
};

}  // namespace eng
