#pragma once
// The outline of a picture's opaque pixels as one convex polygon that Box2D accepts: the convex
// hull of the opaque pixels, cut down to at most 8 corners by dropping the corner that adds the
// least area each time. One convex piece is enough for the game's sprite-shaped colliders
// (candies, keys); concave pictures get their hull.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct AlphaMask {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;  // width * height, row 0 at the top
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};  // fraction of the size, from the bottom-left corner
};

// Points in the sprite's local units (pivot at the origin); empty when no pixel is opaque.
std::vector<Vec2> OutlineFromAlpha(const AlphaMask& mask, uint8_t threshold = 128, size_t maxPoints = 8);

// Counter-clockwise convex hull; points closer than `weld` merge. Fewer than 3 points or no
// area gives an empty result.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points, float weld = 0.01f);
// Drops the corners that cost the least area until at most maxPoints remain.
std::vector<Vec2> ReduceHull(std::vector<Vec2> hull, size_t maxPoints);

}  // namespace eng
