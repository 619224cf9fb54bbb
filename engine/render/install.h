#pragma once
// Registers the render components (SpriteRenderer, SpriteMask, SortingGroup,
// SortingLayerSettings, Camera, CameraZoom, ParticleSystem), creates the window or offscreen
// device (RenderDevice service), adds the RenderSystem (also the ScreenLocator service).
#include "engine/core/run_options.h"

namespace eng {
class Engine;
class RenderSystem;
class RenderDevice;

void InstallRender(Engine& engine, const RunOptions& options);
// Same, with no device at all (nothing is drawn); for tests of layout and sorting.
void InstallRenderWithoutDevice(Engine& engine);
// The installed device and system, or null.
RenderDevice* GetRenderDevice(Engine& engine);
RenderSystem* GetRenderSystem(Engine& engine);
}  // namespace eng
