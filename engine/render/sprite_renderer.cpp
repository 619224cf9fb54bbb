/*
 * Works out where a sprite lands in the world: Corners lays the picture's rectangle around its
 * pivot and runs it through the object's world matrix, and BoxOf wraps the result in an
 * axis-aligned box, for renderers and masks alike.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_mask.h"

namespace eng {
namespace {
std::array<Vec2, 4> Corners(const Sprite* s, const Transform& t, bool flipX, bool flipY, float scale = 1) {
  Vec2 size = s ? s->worldSize() * scale : Vec2{0, 0};
  Vec2 pv = s ? s->pivot() : Vec2{0.5f, 0.5f};
  float x0 = -pv.x * size.x, x1 = (1 - pv.x) * size.x;
  float y0 = -pv.y * size.y, y1 = (1 - pv.y) * size.y;
  // Negating both edges mirrors about the pivot, not the picture's middle: 2 units wide with pivot
  // x 0 spans 0 to 2, flipped 0 to -2.
  if (flipX) {
    x0 = -x0;
    x1 = -x1;
  }
  if (flipY) {
    y0 = -y0;
    y1 = -y1;
  }
  Affine2 m = t.worldMatrix();
  return {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
}

Bounds BoxOf(const std::array<Vec2, 4>& c, float z) {
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (auto& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {{(minX + maxX) / 2, (minY + maxY) / 2, z}, {maxX - minX, maxY - minY, 0}};
}
}  // namespace

std::array<Vec2, 4> SpriteRenderer::worldCorners() const {
  return Corners(sprite, transform(), flipX, flipY, drawScale);
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return {transform().position(), {0, 0, 0}};
  return BoxOf(worldCorners(), transform().position().z);
}

Bounds SpriteMask::bounds() const {
  if (!sprite) return {transform().position(), {0, 0, 0}};
  // Masks take no flips or draw scale; only the object's transform mirrors or resizes them.
  return BoxOf(Corners(sprite, transform(), false, false), transform().position().z);
}

}  // namespace eng
