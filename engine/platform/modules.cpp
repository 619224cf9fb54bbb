/*
 * Puts the engine's modules and its window together, then passes the run loop's calls on to that
 * window. InstallModules returns a Platform that the caller owns and gives back to
 * ShutdownModules; the engine must outlive it, because the window's pause handler holds a
 * reference to the engine.
 */
#include "engine/platform/modules.h"

#include "engine/animation/install.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/install.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/install.h"
#include "engine/platform/device.h"
#include "engine/platform/window.h"
#include "engine/render/install.h"
#include "engine/tween/install.h"
#include "engine/ui/install.h"

namespace eng {

class Platform {
 public:
  explicit Platform(Engine& engine) : window(engine) {}
  Window window;
};

Platform* InstallModules(Engine& engine, const RunOptions& options) {
  // Tweens first: the audio and render modules add their tween wrappers on top.
  InstallTween(engine);
  InstallRender(engine, options);
  InstallUI(engine);
  InstallPhysics(engine);
  InstallAudio(engine, options);
  InstallAnimation(engine);
  Device::Configure(options);
  auto* platform = new Platform(engine);
  // In the background the game and its sound stop together.
  platform->window.onPause = [&engine](bool paused) {
    // The two flags are opposites: paused being true means the focus is lost.
    AudioListener::setPaused(paused);
    engine.notifyFocus(!paused);
  };
  return platform;
}

// A null platform is fine here, since deleting null does nothing.
void ShutdownModules(Engine&, Platform* platform) { delete platform; }
bool PumpPlatform(Platform& platform, Engine& engine) { return platform.window.pumpEvents(engine); }
// Without a platform nothing counts as paused, so the run keeps stepping.
bool PlatformPaused(Platform* platform) { return platform && platform->window.paused(); }
bool FeedPlatformEvent(Platform& platform, Engine& engine, const void* sdlEvent) {
  return platform.window.handleEvent(engine, sdlEvent);
}

void RenderPlatform(Platform& platform, Engine&) {
  // Drawn even when headless, so that a screenshot has a picture to save; only presenting needs a
  // real window.
  platform.window.renderFrame(true);
  if (!platform.window.headless()) platform.window.present();
}

bool SaveScreenshot(Platform* platform, Engine&, const std::string& file) {
  // A missing platform ends like a failed write: an error line and false.
  if (platform && platform->window.saveScreenshot(file)) return true;
  Log::Error("Cannot write the screenshot " + file);
  return false;
}

}  // namespace eng
