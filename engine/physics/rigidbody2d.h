#pragma once
// A 2D physics body for its object and the colliders on it and under it.
//   Dynamic:   moved by gravity and contacts; after each step its position and rotation are
//              written back to the transform. Code that moves the transform teleports it.
//   Kinematic: follows its transform (code, tweens, a moving parent) by velocity, so bodies
//              resting on it are carried along by friction; gravity does not act on it.
//   Static:    does not move by itself; follows its transform like a collider without a body.
#include <array>

#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "engine/core/math.h"

class b2Body;

namespace eng {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
template <>
struct EnumNames<RigidbodyType2D> {
  static constexpr std::array names{"Dynamic", "Kinematic", "Static"};
};

class PhysicsWorld;

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1;
  bool simulated = true;  // false: the body and its colliders are out of the world
  float mass = 1;         // kg, spread over the colliders
  bool freezeRotation = false;

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void setBodyType(RigidbodyType2D t);
  void setSimulated(bool s);
  void AddForce(Vec2 force);

  void OnEnable() override;
  void OnDisable() override;
  ~Rigidbody2D() override;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("bodyType", &Rigidbody2D::bodyType);
    b.field("gravityScale", &Rigidbody2D::gravityScale);
    b.field("simulated", &Rigidbody2D::simulated);
    b.field("mass", &Rigidbody2D::mass);
    b.field("freezeRotation", &Rigidbody2D::freezeRotation);
  }

  // World internals.
  b2Body* body() const { return body_; }
  void setBody(b2Body* b, PhysicsWorld* w) {
    body_ = b;
    world_ = w;
  }
  PhysicsWorld* world() const { return world_; }
  // The pose last read from or written to the transform, to tell when code moved it.
  Vec2 syncedPosition;
  float syncedAngle = 0;  // radians
  // A kinematic body's pace along its transform, measured over engine time.
  double syncedTime = 0;
  Vec2 followVelocity;
  float followAngular = 0;  // radians per second

 private:
  b2Body* body_ = nullptr;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace eng
