#pragma once
// A convex polygon collider. Its points come from the scene, from code, or, when none are
// given, from the object's sprite: the outline of its opaque pixels (see sprite_outline.h).
// More than 8 points, or a concave list, become their convex hull cut down to 8 corners,
// which is what one Box2D polygon holds.
#include <vector>

#include "engine/physics/collider2d.h"

namespace eng {

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;

  void Awake() override;
  void pieces(std::vector<ShapePiece>& out) const override;
  // Reshapes to the opaque outline of the object's current sprite; false when it has none.
  bool ShapeFromSprite();

  template <class B>
  static void Reflect(B& b) {
    Collider2D::Reflect(b);
    b.field("points", &PolygonCollider2D::points);
  }

 private:
  // The hull last made and what it was made from: colliders are synced every physics step, and
  // their points seldom change.
  mutable std::vector<Vec2> hullOf_, hull_;
  mutable Vec2 hullOffset_;
  mutable bool hullMade_ = false;
};

}  // namespace eng
