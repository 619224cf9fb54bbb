/*
 * Wires drawing into an engine: component types and sorting layers are registered first, then the
 * device and the RenderSystem that owns it are added and published as services. Both install
 * functions share these two steps and differ only in whether a device is made, so the system and
 * its services must cope with a null device.
 */
#include "engine/render/install.h"

#include <SDL2/SDL.h>

#include "engine/core/background_jobs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"

namespace eng {
namespace {
void RegisterTypes(Engine& engine) {
  engine.types()
      .add<SpriteRenderer>("SpriteRenderer")
      .add<SpriteMask>("SpriteMask")
      .add<SortingGroup>("SortingGroup")
      .add<SortingLayerSettings>("SortingLayerSettings")
      .add<Camera>("Camera")
      .add<CameraZoom>("CameraZoom")
      .add<ParticleSystem>("ParticleSystem");
  // A missing setting yields a null json, which is not an array, so the sorting layers stay as
  // they were. Entries that are not strings are skipped.
  const json& layers = Settings::All().contains("sortingLayers") ? Settings::All()["sortingLayers"] : json();
  if (layers.is_array()) {
    std::vector<std::string> names;
    for (auto& l : layers)
      if (l.is_string()) names.push_back(l.get<std::string>());
    SortingLayers::Set(names);
  }
  Screen::setSize(kReferenceWidth, kReferenceHeight);
  // Pictures decode on the engine's worker, which SDL did not start: what SDL keeps for that
  // thread (the text of its last error) goes with it.
  BackgroundJobs::SetWorkerEnd([] { SDL_TLSCleanup(); });
}

void Add(Engine& engine, std::unique_ptr<RenderDevice> device) {
  // Taken before the move empties `device`; the object keeps its address, so the pointer stays
  // good for the service. The same holds for `s` below.
  RenderDevice* raw = device.get();
  auto sys = std::make_unique<RenderSystem>(engine, std::move(device));
  RenderSystem* s = sys.get();
  engine.addSystem(std::move(sys), 100);
  engine.setService<RenderSystem>(s);
  engine.setService<RenderDevice>(raw);
  engine.setService<ScreenLocator>(s);
  engine.addPointerHandler(s, -100);  // before the UI (0) and the colliders (10)
}
}  // namespace

void InstallRender(Engine& engine, const RunOptions& options) {
  RegisterTypes(engine);
  auto device = RenderDevice::Create(options);
  // Not fatal: Add receives the null device and the rest is set up as usual.
  if (!device) Log::Error("No renderer: the game runs without drawing");
  Add(engine, std::move(device));
}

void InstallRenderWithoutDevice(Engine& engine) {
  RegisterTypes(engine);
  Add(engine, nullptr);
}

RenderDevice* GetRenderDevice(Engine& engine) { return engine.service<RenderDevice>(); }
RenderSystem* GetRenderSystem(Engine& engine) { return engine.service<RenderSystem>(); }

}  // namespace eng
