#pragma once
// Installs 2D physics into an engine: the collider and body component types, the world that
// steps at the fixed step (also the PhysicsWorld service), and pointer presses on colliders
// (priority 10, after the UI).
namespace eng {
class Engine;
void InstallPhysics(Engine& engine);
}  // namespace eng
