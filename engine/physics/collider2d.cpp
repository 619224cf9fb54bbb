/*
 * Enters colliders into the physics world when they are enabled and describes their shapes as
 * convex pieces in local space. Point tests read those pieces directly after bringing the point
 * into local space, so the shapes need no transforming. Removal goes through the world recorded in
 * built_, not the current one.
 */
#include "engine/physics/collider2d.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The nearest object is searched first; a disabled body is passed over, so an enabled one on a
  // parent can take its place.
  for (const SceneObject* o = &gameObject(); o; o = o->parent())
    for (auto& c : o->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  if (!built_.world || !isActiveAndEnabled()) return false;
  Vec2 p = transform().worldMatrix().inverse().apply(worldPoint);
  std::vector<ShapePiece> ps;
  pieces(ps);
  for (const ShapePiece& s : ps) {
    if (s.circle) {
      if ((p - s.center).length() <= s.radius) return true;
      continue;
    }
    // Inside a convex polygon of either winding: on one side of every edge.
    int sign = 0;
    bool inside = s.points.size() >= 3;
    for (size_t i = 0; i < s.points.size() && inside; ++i) {
      Vec2 a = s.points[i], b = s.points[(i + 1) % s.points.size()];
      float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      // Zero means the point is on the edge's line and decides nothing, so borders count as
      // inside: (0.5, 0) passes for a 1 by 1 box at the origin.
      int side = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
      if (side != 0) {
        if (sign != 0 && side != sign) inside = false;
        sign = side;
      }
    }
    if (inside) return true;
  }
  return false;
}

void Collider2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current())
    w->addCollider(this);
  else
    Log::Error("Collider2D on " + gameObject().name() + " needs physics (InstallPhysics)");
}

void Collider2D::OnDisable() {
  if (built_.world) built_.world->removeCollider(this);
}

Collider2D::~Collider2D() {
  // Covers a collider destroyed while it still has a world, which could otherwise keep a dangling
  // pointer.
  if (built_.world) built_.world->removeCollider(this);
}

void BoxCollider2D::pieces(std::vector<ShapePiece>& out) const {
  // A negative size builds the same box as a positive one: -2 gives a half width of 1. A zero side
  // adds no piece, so no point can hit it.
  float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  if (hx <= 0 || hy <= 0) return;
  ShapePiece p;
  p.points = {offset + Vec2{-hx, -hy}, offset + Vec2{hx, -hy}, offset + Vec2{hx, hy}, offset + Vec2{-hx, hy}};
  out.push_back(std::move(p));
}

void CircleCollider2D::pieces(std::vector<ShapePiece>& out) const {
  if (radius <= 0) return;
  ShapePiece p;
  p.circle = true;
  p.center = offset;
  p.radius = radius;
  out.push_back(std::move(p));
}

}  // namespace eng
