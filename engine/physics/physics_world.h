#pragma once
// The Box2D world of a running engine, a System stepped at the fixed step.
//
// Each fixed step:
//   1. sync: bodies and colliders follow their transforms (static ones are placed, kinematic
//      ones get the velocity that takes them to their transform within the step, dynamic ones
//      are teleported when code moved them); colliders whose shape, scale, trigger flag or
//      body changed are rebuilt; colliders added or enabled at run time are in already.
//   2. Box2D steps; contacts that begin are queued by the contact listener, never acted on
//      inside it (the world is locked then).
//   3. dynamic bodies write their position and rotation back to their transforms.
//   4. triggers between colliders that have no dynamic body (Box2D only pairs shapes when one
//      is dynamic, but the game drags plain colliders into plain triggers) are found by an
//      overlap test.
//   5. the queued contacts are delivered: OnTriggerEnter2D (when either collider is a trigger)
//      or OnCollisionEnter2D to the enabled components of both objects, each told the other
//      collider; once per entering pair of colliders, however many pieces touch; skipped when
//      either collider was switched off or destroyed in the meantime.
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

class b2World;
class b2Body;

namespace eng {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world of the current engine, or null when physics is not installed.
  static PhysicsWorld* Current();

  Vec2 gravity() const;
  void setGravity(Vec2 g);

  void fixedStep(float dt) override;
  // Brings Box2D up to date with the transforms; dt 0 places kinematic bodies at once.
  void sync(float dt = 0);

  // Queries over enabled colliders, tested against their current transforms.
  std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint) const;
  Collider2D* OverlapPoint(Vec2 worldPoint) const;
  // The nearest collider hit along the ray within distance (triggers included).
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance);

  // Registration by the components.
  void addCollider(Collider2D* c);
  void removeCollider(Collider2D* c);
  void addBody(Rigidbody2D* rb);
  void removeBody(Rigidbody2D* rb, bool rebuildColliders);
  void updateMass(Rigidbody2D* rb);
  b2World& box2d() { return *world_; }

  // Contact listener side.
  void contactBegan(Collider2D* a, Collider2D* b, bool trigger);
  void contactEnded(Collider2D* a, Collider2D* b, bool trigger);

 private:
  std::unique_ptr<b2World> world_;
  std::unique_ptr<class ContactQueue> listener_;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  struct Event {
    Ref<Collider2D> a, b;
    bool trigger;
  };
  std::vector<Event> events_;
  using PairKey = std::pair<uint64_t, uint64_t>;
  std::map<std::pair<PairKey, bool>, int> touching_;  // Box2D contacts per collider pair
  std::set<PairKey> staticTriggerPairs_;              // pairs found by the overlap test

  void syncBody(Rigidbody2D& rb, float dt);
  void syncCollider(Collider2D& c);
  void build(Collider2D& c);
  void unbuild(Collider2D& c);
  void writeBack();
  void findStaticTriggers();
  void deliver();
};

}  // namespace eng
