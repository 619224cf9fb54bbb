/*
 * Keeps a Box2D world matched to the scene's transforms and turns its contacts into component
 * callbacks. Components register themselves; sync then compares each one with what was last
 * applied and rebuilds fixtures only on a real difference. Begun contacts are counted in touching_
 * and queued in events_, where the overlap test for pairs without a dynamic body also puts its
 * finds, and handlers run from that queue once the step is over. Raycast syncs before asking
 * Box2D, while point queries ask the colliders themselves.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/sprite_outline.h"

namespace eng {

namespace {
constexpr float kMoved = 1e-5f;     // below this a pose counts as unchanged (float noise)
constexpr float kReshaped = 1e-4f;  // same for the shape relative to its body

struct Pose {
  Vec2 p;
  float angle = 0;  // radians
};

// Takes only position and rotation; scale and skew are left for a collider's relative matrix. The
// angle is that of the x axis, so an object mirrored in x (a = -1) reads as turned by pi, and the
// mirroring then shows up on the y axis of that matrix.
Pose PoseOf(const SceneObject& o) {
  Affine2 m = o.transform().worldMatrix();
  float angle = (m.a == 0 && m.b == 0) ? 0.0f : std::atan2(m.b, m.a);
  return {{m.tx, m.ty}, angle};
}

Affine2 PoseMatrix(Vec2 p, float angle) { return Affine2::TRS(p, angle * kRad2Deg, {1, 1}); }

float WrapAngle(float a) {
  while (a > kPi) a -= 2 * kPi;
  while (a < -kPi) a += 2 * kPi;
  return a;
}

bool Near(const Affine2& x, const Affine2& y, float eps) {
  return std::fabs(x.a - y.a) < eps && std::fabs(x.b - y.b) < eps && std::fabs(x.c - y.c) < eps &&
         std::fabs(x.d - y.d) < eps && std::fabs(x.tx - y.tx) < eps && std::fabs(x.ty - y.ty) < eps;
}

// Made from the handle, not the address, so pairs kept between steps never touch the collider
// itself. A slot index used again with a new generation gives a different key.
uint64_t Key(const Collider2D* c) {
  ObjHandle h = c->handle();
  return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

std::pair<uint64_t, uint64_t> PairOf(const Collider2D* a, const Collider2D* b) {
  uint64_t x = Key(a), y = Key(b);
  return x < y ? std::pair{x, y} : std::pair{y, x};
}

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool IsDynamic(const Collider2D& c) {
  return c.built().body && c.built().body->bodyType == RigidbodyType2D::Dynamic;
}
}  // namespace

// Box2D calls this inside Step; it only records.
class ContactQueue : public b2ContactListener {
 public:
  explicit ContactQueue(PhysicsWorld& w) : world_(w) {}
  void BeginContact(b2Contact* c) override {
    world_.contactBegan(ColliderOf(c->GetFixtureA()), ColliderOf(c->GetFixtureB()), IsTrigger(c));
  }
  // Box2D also calls this outside Step, when a touching fixture or body is destroyed, so unbuild
  // needs both colliders to be still alive.
  void EndContact(b2Contact* c) override {
    world_.contactEnded(ColliderOf(c->GetFixtureA()), ColliderOf(c->GetFixtureB()), IsTrigger(c));
  }

 private:
  PhysicsWorld& world_;
  static bool IsTrigger(b2Contact* c) { return c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(); }
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), listener_(std::make_unique<ContactQueue>(*this)) {
  world_->SetContactListener(listener_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world must not touch it.
  for (Collider2D* c : colliders_) c->built() = Collider2D::Built{};
  for (Rigidbody2D* rb : bodies_) rb->setBody(nullptr, nullptr);
  // listener_ is declared after world_ and so is destroyed first; the world must not keep a
  // pointer to it.
  world_->SetContactListener(nullptr);
}

PhysicsWorld* PhysicsWorld::Current() {
  Engine* e = Engine::Current();
  return e ? e->service<PhysicsWorld>() : nullptr;
}

Vec2 PhysicsWorld::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}
void PhysicsWorld::setGravity(Vec2 g) { world_->SetGravity({g.x, g.y}); }

// --- registration ------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider2D* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
  c->built().world = this;
  syncCollider(*c);
}

void PhysicsWorld::removeCollider(Collider2D* c) {
  unbuild(*c);
  c->built().world = nullptr;
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

void PhysicsWorld::addBody(Rigidbody2D* rb) {
  if (rb->body()) return;
  Pose pose = PoseOf(rb->gameObject());
  b2BodyDef def;
  def.position = {pose.p.x, pose.p.y};
  def.angle = pose.angle;
  rb->setBody(world_->CreateBody(&def), this);
  rb->syncedPosition = pose.p;
  rb->syncedAngle = pose.angle;
  rb->syncedTime = Engine::Current() ? Engine::Current()->time().time : 0;
  bodies_.push_back(rb);
  syncBody(*rb, 0);
  // Colliders already there (on the object or under it) move onto the new body.
  for (size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
}

// Colliders are unbuilt before the body goes, because DestroyBody frees its fixtures and their
// pointers would dangle. With rebuildColliders they are synced again at once; without it they stay
// unbuilt until the next sync.
void PhysicsWorld::removeBody(Rigidbody2D* rb, bool rebuildColliders) {
  if (!rb->body()) return;
  std::vector<Collider2D*> moved;
  for (Collider2D* c : colliders_)
    if (c->built().body == rb) {
      unbuild(*c);
      moved.push_back(c);
    }
  world_->DestroyBody(rb->body());
  rb->setBody(nullptr, nullptr);
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
  if (rebuildColliders)
    for (Collider2D* c : moved) syncCollider(*c);
}

// Fixtures have density 1, so Box2D's own mass is their total area. The component's mass replaces
// it and the inertia is scaled by the same ratio: area 6 with mass 3 halves the inertia. A mass of
// zero or less counts as 1.
void PhysicsWorld::updateMass(Rigidbody2D* rb) {
  b2Body* b = rb->body();
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  float mass = rb->mass > 0 ? rb->mass : 1;
  if (md.mass > 0)
    md.I *= mass / md.mass;
  else
    md.I = mass * 0.1f;  // no collider yet: some inertia so rotation stays sane
  md.mass = mass;
  b->SetMassData(&md);
}

// --- sync --------------------------------------------------------------------------------

void PhysicsWorld::syncBody(Rigidbody2D& rb, float dt) {
  b2Body* b = rb.body();
  b2BodyType type = rb.bodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                    : rb.bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                : b2_staticBody;
  if (b->GetType() != type) {
    b->SetType(type);
    // SetType works the mass out again from the fixtures, so the component's mass must be put
    // back.
    updateMass(&rb);
  }
  if (b->IsEnabled() != rb.simulated) b->SetEnabled(rb.simulated);
  b->SetGravityScale(rb.gravityScale);
  b->SetFixedRotation(rb.freezeRotation);
  Pose pose = PoseOf(rb.gameObject());
  bool moved =
      (pose.p - rb.syncedPosition).length() > kMoved || std::fabs(pose.angle - rb.syncedAngle) > kMoved;
  if (type == b2_kinematicBody && dt > 0) {
    // Tweens move the transform once a frame, steps come at their own pace: measure the
    // transform's speed over engine time, so bodies resting on it are carried by friction at
    // an even speed, and start each step where that speed ends it exactly on the transform.
    double now = Engine::Current() ? Engine::Current()->time().time : 0;
    // Steps that share one engine time keep the last measured speed, as there is no elapsed time
    // to divide by. Moving 0.2 in 0.04 s gives speed 5, so a step of 0.02 starts 0.1 short of the
    // transform and ends on it.
    if (moved && now > rb.syncedTime) {
      float elapsed = static_cast<float>(now - rb.syncedTime);
      rb.followVelocity = (pose.p - rb.syncedPosition) / elapsed;
      rb.followAngular = WrapAngle(pose.angle - rb.syncedAngle) / elapsed;
    } else if (!moved && now > rb.syncedTime) {
      rb.followVelocity = {};
      rb.followAngular = 0;
    }
    if (moved || now > rb.syncedTime) rb.syncedTime = now;
    Vec2 start = pose.p - rb.followVelocity * dt;
    b->SetTransform({start.x, start.y}, pose.angle - rb.followAngular * dt);
    b->SetLinearVelocity({rb.followVelocity.x, rb.followVelocity.y});
    b->SetAngularVelocity(rb.followAngular);
  } else if (moved) {
    b->SetTransform({pose.p.x, pose.p.y}, pose.angle);  // moved by code: teleport
    if (type == b2_kinematicBody) b->SetLinearVelocity({0, 0});
    // SetTransform does not wake a sleeping body, which would otherwise stay hanging where it was
    // put.
    b->SetAwake(true);
  }
  rb.syncedPosition = pose.p;
  rb.syncedAngle = pose.angle;
}

void PhysicsWorld::syncCollider(Collider2D& c) {
  if (!c.isActiveAndEnabled()) {
    unbuild(c);
    return;
  }
  Rigidbody2D* want = c.attachedRigidbody();
  if (want && !want->body()) want = nullptr;  // its body comes with its OnEnable, which re-syncs
  std::vector<ShapePiece> shape;
  c.pieces(shape);
  Affine2 world = c.transform().worldMatrix();
  // The collider's matrix seen from the unscaled frame of its body, or of its own object when it
  // has none. Moving or turning that frame leaves it unchanged, so travel needs no rebuild, while
  // a new scale or offset does.
  Affine2 relative;
  if (want) {
    Pose pose = PoseOf(want->gameObject());
    relative = PoseMatrix(pose.p, pose.angle).inverse() * world;
  } else {
    Pose pose = PoseOf(c.gameObject());
    relative = PoseMatrix(pose.p, pose.angle).inverse() * world;
  }
  auto& b = c.built();
  bool rebuild = !b.inWorld || b.body != want || b.trigger != c.isTrigger || !(b.shape == shape) ||
                 !Near(b.relative, relative, kReshaped);
  if (rebuild) {
    // unbuild needs the old body to free the fixtures from, and it clears these fields, so new
    // values go in afterwards.
    unbuild(c);
    b.body = want;
    b.shape = std::move(shape);
    b.relative = relative;
    b.trigger = c.isTrigger;
    build(c);
  } else if (!want && b.ownBody) {
    Pose pose = PoseOf(c.gameObject());
    b2Vec2 at = b.ownBody->GetPosition();
    if (std::fabs(at.x - pose.p.x) > kMoved || std::fabs(at.y - pose.p.y) > kMoved ||
        std::fabs(b.ownBody->GetAngle() - pose.angle) > kMoved)
      b.ownBody->SetTransform({pose.p.x, pose.p.y}, pose.angle);
  }
}

void PhysicsWorld::build(Collider2D& c) {
  auto& b = c.built();
  b2Body* body = nullptr;
  if (b.body) {
    body = b.body->body();
  } else {
    Pose pose = PoseOf(c.gameObject());
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = {pose.p.x, pose.p.y};
    def.angle = pose.angle;
    body = b.ownBody = world_->CreateBody(&def);
  }
  const Affine2& m = b.relative;
  // A Box2D circle cannot become an ellipse, so the longer axis sets its size: scale (2, 3) turns
  // radius 0.5 into 1.5.
  float scale = std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
  for (const ShapePiece& piece : b.shape) {
    b2FixtureDef fd;
    fd.isSensor = c.isTrigger;
    fd.density = 1;
    fd.friction = 0.4f;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b2CircleShape circle;
    b2PolygonShape poly;
    if (piece.circle) {
      Vec2 p = m.apply(piece.center);
      circle.m_p = {p.x, p.y};
      circle.m_radius = piece.radius * scale;
      if (circle.m_radius < b2_linearSlop) continue;  // scaled to nothing: no shape
      fd.shape = &circle;
    } else {
      std::vector<Vec2> pts;
      for (Vec2 p : piece.points) pts.push_back(m.apply(p));
      // Hulled again after the transform, since mirroring reverses the winding and a tiny scale
      // can merge corners; a piece left with fewer than 3 gets no fixture.
      pts = ReduceHull(ConvexHull(std::move(pts)), b2_maxPolygonVertices);
      if (pts.size() < 3) continue;
      std::vector<b2Vec2> v;
      for (Vec2 p : pts) v.push_back({p.x, p.y});
      poly.Set(v.data(), static_cast<int32>(v.size()));
      fd.shape = &poly;
    }
    b.fixtures.push_back(body->CreateFixture(&fd));
  }
  // Set even when no piece gave a fixture, so a collider scaled to nothing is not rebuilt at each
  // sync.
  b.inWorld = true;
  if (b.body) updateMass(b.body);
}

// Destroying a private body takes its fixtures along; on a rigidbody's body they go one by one and
// the mass is worked out again.
void PhysicsWorld::unbuild(Collider2D& c) {
  auto& b = c.built();
  if (b.ownBody) {
    world_->DestroyBody(b.ownBody);
  } else if (b.body && b.body->body()) {
    for (b2Fixture* f : b.fixtures) b.body->body()->DestroyFixture(f);
    updateMass(b.body);
  }
  b.ownBody = nullptr;
  b.fixtures.clear();
  b.body = nullptr;
  b.shape.clear();
  b.inWorld = false;
}

void PhysicsWorld::sync(float dt) {
  for (size_t i = 0; i < bodies_.size(); ++i) syncBody(*bodies_[i], dt);
  for (size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
}

// --- step --------------------------------------------------------------------------------

void PhysicsWorld::fixedStep(float dt) {
  sync(dt);
  world_->Step(dt, 8, 3);
  writeBack();
  findStaticTriggers();
  deliver();
}

void PhysicsWorld::writeBack() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body();
    if (b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
    Vec2 p{b->GetPosition().x, b->GetPosition().y};
    float angle = b->GetAngle();
    // Skipping leaves the synced pose as it was, so slow drift adds up and is written once it
    // passes kMoved.
    if ((p - rb->syncedPosition).length() <= kMoved && std::fabs(angle - rb->syncedAngle) <= kMoved) continue;
    Transform& t = rb->transform();
    t.setPosition({p, t.position().z});
    Vec3 e = t.eulerAngles();
    t.setEulerAngles({e.x, e.y, e.z + (angle - rb->syncedAngle) * kRad2Deg});
    Pose now = PoseOf(rb->gameObject());  // as the transform reads it back, so sync sees no move
    rb->syncedPosition = now.p;
    rb->syncedAngle = now.angle;
  }
}

// Counts touching fixture pairs for each collider pair and queues an event only when the count
// leaves 0. Two pieces of one collider landing on another count 1, then 2, but give one event;
// contactEnded must bring the count back to 0 before the pair can enter again.
void PhysicsWorld::contactBegan(Collider2D* a, Collider2D* b, bool trigger) {
  if (!a || !b || a == b) return;
  if (touching_[{PairOf(a, b), trigger}]++ == 0) events_.push_back({a, b, trigger});
}

void PhysicsWorld::contactEnded(Collider2D* a, Collider2D* b, bool trigger) {
  if (!a || !b || a == b) return;
  auto it = touching_.find({PairOf(a, b), trigger});
  if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
}

// Collects the overlapping pairs afresh and queues those absent from the previous set. A pair that
// parts, or loses a collider from the world, drops out of the set and so can enter again.
void PhysicsWorld::findStaticTriggers() {
  std::set<PairKey> now;
  for (Collider2D* t : colliders_) {
    if (!t->isTrigger || IsDynamic(*t) || !t->built().inWorld) continue;
    for (b2Fixture* ft : t->built().fixtures) {
      const b2Body* bt = ft->GetBody();
      // Fixtures of a disabled body have no broad-phase proxy, and GetAABB needs one.
      if (!bt->IsEnabled()) continue;
      b2AABB box = ft->GetAABB(0);
      struct Query : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
          // Box2D reports dynamic bodies itself, and a large trigger overlaps many of them.
          Collider2D* o = ColliderOf(f);
          if (!o || !IsDynamic(*o)) found.push_back(f);
          return true;
        }
      } q;
      world_->QueryAABB(&q, box);
      for (b2Fixture* fo : q.found) {
        Collider2D* o = ColliderOf(fo);
        if (!o || o == t || fo->GetBody() == bt || IsDynamic(*o) || !fo->GetBody()->IsEnabled()) continue;
        // A trigger pair is found from both sides when both are triggers; the key is shared.
        if (!b2TestOverlap(ft->GetShape(), 0, fo->GetShape(), 0, bt->GetTransform(),
                           fo->GetBody()->GetTransform()))
          continue;
        PairKey k = PairOf(t, o);
        if (now.insert(k).second && !staticTriggerPairs_.count(k)) events_.push_back({t, o, true});
      }
    }
  }
  staticTriggerPairs_ = std::move(now);
}

void PhysicsWorld::deliver() {
  std::vector<Event> events;
  // Swapping empties the queue before handlers run, so anything queued meanwhile waits for the
  // next delivery.
  events.swap(events_);
  auto tell = [](Collider2D* self, Collider2D* other, bool trigger) {
    // Handlers may add or remove components, which would upset a loop over the live list; a
    // component gone by its turn reads as null.
    std::vector<Ref<Component>> comps;
    for (auto& c : self->gameObject().components()) comps.push_back(c.get());
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c || !c->isActiveAndEnabled() || !other->isActiveAndEnabled()) continue;
      if (trigger)
        c->OnTriggerEnter2D(other);
      else
        c->OnCollisionEnter2D(other);
    }
  };
  for (auto& e : events) {
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    // A collider switched off or gone since the step neither triggers nor is hit.
    if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
    tell(a, b, e.trigger);
    // Handlers on the first side may have destroyed or disabled either collider, so both are
    // checked again.
    if (e.a.get() && e.b.get() && a->isActiveAndEnabled()) tell(b, a, e.trigger);
  }
}

// --- queries -----------------------------------------------------------------------------

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 p) const {
  std::vector<Collider2D*> out;
  for (Collider2D* c : colliders_)
    if (c->OverlapPoint(p)) out.push_back(c);
  return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 p) const {
  for (Collider2D* c : colliders_)
    if (c->OverlapPoint(p)) return c;
  return nullptr;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance) {
  sync(0);
  float len = direction.length();
  RaycastHit2D hit;
  if (len <= 0 || distance <= 0) return hit;
  // direction need not have unit length: (3, 4) with distance 10 ends (6, 8) away from the origin,
  // and a hit at fraction 0.5 reports distance 5.
  Vec2 end = origin + direction * (distance / len);
  struct Cast : b2RayCastCallback {
    RaycastHit2D* hit;
    float maxDistance;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      if (!f->GetBody()->IsEnabled()) return -1;
      // Returning the fraction clips the ray there, so a later report is no farther and may
      // overwrite this one.
      hit->collider = ColliderOf(f);
      hit->point = {point.x, point.y};
      hit->normal = {normal.x, normal.y};
      hit->distance = fraction * maxDistance;
      return fraction;  // keep looking for anything nearer
    }
  } cast;
  cast.hit = &hit;
  cast.maxDistance = distance;
  world_->RayCast(&cast, {origin.x, origin.y}, {end.x, end.y});
  return hit;
}

}  // namespace eng
