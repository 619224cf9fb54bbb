#include "engine/physics/polygon_collider2d.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/render_bridge.h"
#include "engine/physics/sprite_outline.h"

namespace eng {

void PolygonCollider2D::Awake() {
  if (points.empty()) ShapeFromSprite();
}

bool PolygonCollider2D::ShapeFromSprite() {
  AlphaMask mask;
  if (!SpriteAlphaOf(gameObject(), mask)) return false;
  std::vector<Vec2> outline = OutlineFromAlpha(mask);
  if (outline.empty()) {
    Log::Error("PolygonCollider2D on " + gameObject().name() + ": the sprite has no opaque pixels");
    return false;
  }
  points = std::move(outline);
  return true;
}

void PolygonCollider2D::pieces(std::vector<ShapePiece>& out) const {
  std::vector<Vec2> pts;
  for (Vec2 p : points) pts.push_back(p + offset);
  pts = ReduceHull(ConvexHull(std::move(pts), 1e-4f), 8);
  if (pts.size() < 3) return;
  ShapePiece piece;
  piece.points = std::move(pts);
  out.push_back(std::move(piece));
}

}  // namespace eng
