/*
 * Registers the collider and body types, then gives the engine one physics world that serves as
 * system, service and source of pointer presses.
 */
#include "engine/physics/install.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider_pointer.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {
namespace {
// Owns the pointer handler next to the world, so both go with the engine.
class PhysicsSystem : public PhysicsWorld {
 public:
  ColliderPointer pointer{*this};
};
}  // namespace

void InstallPhysics(Engine& engine) {
  engine.types()
      .add<BoxCollider2D>("BoxCollider2D")
      .add<CircleCollider2D>("CircleCollider2D")
      .add<PolygonCollider2D>("PolygonCollider2D")
      .add<Rigidbody2D>("Rigidbody2D");
  auto system = std::make_unique<PhysicsSystem>();
  // Ownership moves to the engine below, so the service and the pointer handler are registered
  // through this raw pointer, which is valid only while the system lives.
  PhysicsSystem* raw = system.get();
  engine.setService<PhysicsWorld>(raw);
  engine.addPointerHandler(&raw->pointer, 10);
  engine.addSystem(std::move(system), 0);
}

}  // namespace eng
