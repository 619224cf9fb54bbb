#pragma once
// Installs animation: the AnimationPlayer and Animator component types and the system that
// advances them each frame (also the AnimationSystem service).
namespace eng {
class Engine;
void InstallAnimation(Engine& engine);
}  // namespace eng
