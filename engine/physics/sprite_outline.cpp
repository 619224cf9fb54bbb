/*
 * Turns a sprite's alpha mask into a small convex polygon placed around the sprite's pivot.
 * OutlineFromAlpha gathers corner points row by row, ConvexHull wraps them counter-clockwise, and
 * ReduceHull drops corners until the limit is met. The two hull functions also serve colliders
 * whose points come from elsewhere.
 */
#include "engine/physics/sprite_outline.h"

#include <algorithm>

namespace eng {
namespace {
// Twice the signed area of triangle o, a, b: positive for a left turn, 0 when they lie on one
// line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float Area(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}
}  // namespace

std::vector<Vec2> ConvexHull(std::vector<Vec2> pts, float weld) {
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return {};
  std::vector<Vec2> h(2 * pts.size());
  size_t k = 0;
  // Popping at 0 as well drops points along a straight edge: of (0,0), (1,0), (2,0) the middle one
  // goes.
  for (size_t i = 0; i < pts.size(); ++i) {  // lower chain
    while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {  // upper chain
    while (k >= t && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // The upper chain ends on the starting point again, so the last entry is cut.
  h.resize(k - 1);
  // Box2D welds corners closer than half its linear slop; merge them here so it never has to.
  std::vector<Vec2> out;
  for (Vec2 p : h)
    if (out.empty() || (p - out.back()).length() >= weld) out.push_back(p);
  if (out.size() > 1 && (out.front() - out.back()).length() < weld) out.pop_back();
  if (out.size() < 3 || Area(out) < weld * weld) return {};
  return out;
}

// Removes the corner that forms the smallest triangle with its neighbours, one at a time, so each
// cut loses the least area and the hull stays convex.
std::vector<Vec2> ReduceHull(std::vector<Vec2> hull, size_t maxPoints) {
  while (hull.size() > maxPoints && hull.size() > 3) {
    size_t best = 0;
    float bestCost = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
      Vec2 prev = hull[(i + hull.size() - 1) % hull.size()], next = hull[(i + 1) % hull.size()];
      float cost = Cross(prev, hull[i], next);
      if (cost < 0) cost = -cost;
      if (i == 0 || cost < bestCost) {
        best = i;
        bestCost = cost;
      }
    }
    hull.erase(hull.begin() + static_cast<long>(best));
  }
  return hull;
}

std::vector<Vec2> OutlineFromAlpha(const AlphaMask& m, uint8_t threshold, size_t maxPoints) {
  if (m.width <= 0 || m.height <= 0 || m.alpha.size() < static_cast<size_t>(m.width) * m.height) return {};
  // The hull only needs each row's outermost opaque pixels (their four corners).
  std::vector<Vec2> pts;
  float ppu = m.pixelsPerUnit > 0 ? m.pixelsPerUnit : 100;
  float px = m.pivot.x * m.width, py = m.pivot.y * m.height;
  for (int row = 0; row < m.height; ++row) {
    const uint8_t* line = &m.alpha[static_cast<size_t>(row) * m.width];
    int left = -1, right = -1;
    for (int x = 0; x < m.width; ++x)
      if (line[x] >= threshold) {
        if (left < 0) left = x;
        right = x;
      }
    if (left < 0) continue;
    float yTop = static_cast<float>(m.height - row), yBottom = yTop - 1;  // y grows upwards
    // right + 1 is the far edge of the last pixel. In a 4x4 mask with a centred pivot and 2 pixels
    // per unit, an opaque top-left pixel has its outer corner at (-1, 1).
    for (int x : {left, right + 1})
      for (float y : {yTop, yBottom}) pts.push_back({(x - px) / ppu, (y - py) / ppu});
  }
  return ReduceHull(ConvexHull(std::move(pts), 0.5f / ppu), maxPoints);
}

}  // namespace eng
