#pragma once
// The whole game in a 1280x720 window on one renderer ($SUPERMARKET_RENDERER set for it),
// stepped by fixed 1/60 s frames so runs on different renderers see the same moments and an
// input script taps what it was made for. Needs a display (see private_xvfb.h).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/loading_screen.h"
#include "app/register_game.h"
#include "engine/core/engine.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/platform/device.h"
#include "engine/platform/modules.h"
#include "engine/platform/runner.h"
#include "engine/render/install.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "store/selection_controller.h"

namespace testsupport {

namespace fs = std::filesystem;

// The whole game in a 1280x720 window on one renderer, stepped by fixed 1/60 s frames so both
// renderers see the same moments.
class WindowGame {
 public:
  explicit WindowGame(const std::string& renderer, unsigned long long seed = 5) {
    ::setenv("SUPERMARKET_RENDERER", renderer.c_str(), 1);
    eng::Settings::Load(std::string(SUPERMARKET_SOURCE_ASSETS) + "/settings.json");
    temp_ = fs::temp_directory_path() / ("conformance_" + std::to_string(::getpid()) + "_" + renderer);
    fs::remove_all(temp_);
    fs::create_directories(temp_);
    eng::Paths::SetDataFolder(temp_.string());
    eng::Preferences::Reload();
    eng::RunOptions o;
    o.seed = seed;
    o.headless = false;
    o.mute = true;
    EXPECT_TRUE(eng::StartEngine(engine, o, RegisterGame, platform_));
    LoadingScreen::perviousIndex = -1;
    LoadingScreen::_sceneIndex = -1;
    LoadingScreen::adCounter = 1;
    eng::Device::ClearSafeArea();
  }
  ~WindowGame() {
    eng::ShutdownModules(engine, platform_);
    ::unsetenv("SUPERMARKET_RENDERER");
    std::error_code ec;
    fs::remove_all(temp_, ec);
  }
  eng::RenderDevice* device() { return eng::GetRenderDevice(engine); }
  void start(int index) {
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneNow(index, &error)) << error;
  }
  void seconds(double s) {
    for (int i = 0; i < int(s * 60 + 0.5); ++i) {
      engine.input().beginFrame();
      engine.step(1.0f / 60.0f);
    }
  }
  // Draws and shows a frame.
  void show() { eng::RenderPlatform(*platform_, engine); }
  // Shows a frame and reads it back (drawn again, as screenshots are: after a present the
  // back buffer's content is undefined).
  void shot(std::vector<uint32_t>& argb, int& w, int& h) {
    show();
    eng::GetRenderSystem(engine)->renderFrame();
    EXPECT_TRUE(device()->readFrame(argb, w, h));
  }
  SelectionController& store() {
    eng::SceneObject* o = engine.scenes().find("Store");
    if (!o) throw std::runtime_error("no Store object");
    return *o->getComponent<SelectionController>();
  }

  eng::Engine engine;

 private:
  eng::Platform* platform_ = nullptr;
  fs::path temp_;
};

}  // namespace testsupport
