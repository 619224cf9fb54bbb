/*
 * Passes a rigidbody component's calls on to its Box2D body, which exists only between addBody and
 * removeBody; outside that span reads give zero and velocity or force calls are dropped.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace eng {

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return {};
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0.0f; }

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
  bodyType = t;
  // Syncs the whole world now, so the new type holds before the next step.
  if (world_) world_->sync(0);
}

void Rigidbody2D::setSimulated(bool s) {
  simulated = s;
  if (body_) body_->SetEnabled(s);
}

void Rigidbody2D::AddForce(Vec2 f) {
  if (body_) body_->ApplyForceToCenter({f.x, f.y}, true);
}

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current())
    w->addBody(this);
  else
    Log::Error("Rigidbody2D on " + gameObject().name() + " needs physics (InstallPhysics)");
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->removeBody(this, true);
}

Rigidbody2D::~Rigidbody2D() {
  // After OnDisable world_ is null and nothing happens here; otherwise the colliders wait for the
  // next sync.
  if (world_) world_->removeBody(this, false);
}

}  // namespace eng
