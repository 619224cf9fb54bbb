/*
 * Supplies a polygon collider's shape: points given beforehand or traced from the sprite are
 * offset, hulled and cached, then handed out as at most one convex piece.
 */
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
  // points is a public field that can change without notice, so the cache is checked by comparing
  // values.
  if (!hullMade_ || !(hullOffset_ == offset) || hullOf_ != points) {
    std::vector<Vec2> pts;
    for (Vec2 p : points) pts.push_back(p + offset);
    hull_ = ReduceHull(ConvexHull(std::move(pts), 1e-4f), 8);
    hullOf_ = points;
    hullOffset_ = offset;
    hullMade_ = true;
  }
  // Too few corners add no piece, leaving the collider without a shape.
  if (hull_.size() < 3) return;
  ShapePiece piece;
  piece.points = hull_;
  out.push_back(std::move(piece));
}

}  // namespace eng
