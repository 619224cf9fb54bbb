#pragma once
namespace eng {
class Engine;
// Adds the tween manager to the engine (as a system and as the TweenManager service).
void InstallTween(Engine& engine);
}  // namespace eng
