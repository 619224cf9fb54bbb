#pragma once
// 2D colliders. A collider's shape is given in its object's local space and follows the
// object's world transform: position, rotation and the lossy scale (mirroring included), so a
// tween that moves or scales an object moves or scales its collider. A collider belongs to the
// nearest Rigidbody2D on its object or a parent; without one it is static and follows its
// transform. A disabled collider (or one on a hidden object) is out of the world: it neither
// triggers, nor is hit, nor takes pointer presses.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace eng {

class Rigidbody2D;
class PhysicsWorld;

// One convex piece of a collider, in the object's local space.
struct ShapePiece {
  bool circle = false;
  Vec2 center;               // circles
  float radius = 0;          // circles
  std::vector<Vec2> points;  // convex polygons, at most 8 points
  bool operator==(const ShapePiece&) const = default;
};

class Collider2D : public Component {
 public:
  bool isTrigger = false;
  Vec2 offset;

  // The body this collider moves with, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // True when the world point lies inside this (enabled, active) collider.
  bool OverlapPoint(Vec2 worldPoint) const;
  // The shape in local space; empty when it cannot be built (for instance a zero size).
  virtual void pieces(std::vector<ShapePiece>& out) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  ~Collider2D() override;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("isTrigger", &Collider2D::isTrigger);
    b.field("offset", &Collider2D::offset);
  }

  // World internals: what the collider is built as in Box2D right now.
  struct Built {
    PhysicsWorld* world = nullptr;
    b2Body* ownBody = nullptr;    // static body of a collider without a Rigidbody2D
    Rigidbody2D* body = nullptr;  // the Rigidbody2D whose b2Body holds the fixtures
    std::vector<b2Fixture*> fixtures;
    std::vector<ShapePiece> shape;  // local pieces the fixtures were made from
    Affine2 relative;               // object world matrix relative to the body's pose
    bool trigger = false;
    bool inWorld = false;
  };
  Built& built() { return built_; }
  const Built& built() const { return built_; }

 private:
  Built built_;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  void pieces(std::vector<ShapePiece>& out) const override;
  template <class B>
  static void Reflect(B& b) {
    Collider2D::Reflect(b);
    b.field("size", &BoxCollider2D::size);
  }
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  void pieces(std::vector<ShapePiece>& out) const override;
  template <class B>
  static void Reflect(B& b) {
    Collider2D::Reflect(b);
    b.field("radius", &CircleCollider2D::radius);
  }
};

}  // namespace eng
