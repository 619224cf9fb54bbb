#include "engine/platform/modules.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

// Modules land one by one; each is wired here once its install header exists.
#if __has_include("engine/tween/install.h")
#include "engine/tween/install.h"
#define HAVE_TWEEN 1
#endif
#if __has_include("engine/render/install.h")
#include "engine/render/install.h"
#define HAVE_RENDER 1
#endif
#if __has_include("engine/ui/install.h")
#include "engine/ui/install.h"
#define HAVE_UI 1
#endif
#if __has_include("engine/physics/install.h")
#include "engine/physics/install.h"
#define HAVE_PHYSICS 1
#endif
#if __has_include("engine/audio/install.h")
#include "engine/audio/install.h"
#define HAVE_AUDIO 1
#endif
#if __has_include("engine/animation/install.h")
#include "engine/animation/install.h"
#define HAVE_ANIMATION 1
#endif

namespace eng {

class Platform {};

Platform* InstallModules(Engine& engine, const RunOptions& options) {
  (void)engine;
  (void)options;
#ifdef HAVE_TWEEN
  InstallTween(engine);
#endif
#ifdef HAVE_RENDER
  InstallRender(engine, options);
#endif
#ifdef HAVE_UI
  InstallUI(engine);
#endif
#ifdef HAVE_PHYSICS
  InstallPhysics(engine);
#endif
#ifdef HAVE_AUDIO
  InstallAudio(engine, options);
#endif
#ifdef HAVE_ANIMATION
  InstallAnimation(engine);
#endif
  return nullptr;
}

void ShutdownModules(Engine&, Platform*) {}
bool PumpPlatform(Platform&, Engine&) { return true; }
bool PlatformPaused(Platform*) { return false; }
void RenderPlatform(Platform&, Engine&) {}
void SaveScreenshot(Platform*, Engine&, const std::string& file) {
  Log::Error("No renderer to take the screenshot " + file);
}

}  // namespace eng
