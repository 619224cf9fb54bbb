#pragma once
// The real store scene, played headless: the whole engine, the game's types, the build list,
// a fixed seed; helpers to step time and to press objects on screen.
#include <gtest/gtest.h>

#include <string>

#include "app/register_game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/run_options.h"
#include "engine/platform/modules.h"
#include "engine/platform/runner.h"
#include "store/selection_controller.h"

namespace storetest {

constexpr float kFrame = 1.0f / 60.0f;

class StoreScene : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::LogCapture log;
  eng::Platform* platform = nullptr;

  void SetUp() override { Load(1); }
  void TearDown() override { eng::ShutdownModules(engine, platform); }

  void Load(unsigned long long seed) {
    eng::RunOptions opts;
    opts.headless = true;
    opts.mute = true;
    opts.seed = seed;
    ASSERT_TRUE(eng::StartEngine(engine, opts, RegisterGame, platform));
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneNow(3, &error)) << error;
  }

  // Runs frames until simulated time reaches t seconds.
  void RunUntil(double t) {
    while (engine.time().time + 1e-9 < t) engine.step(kFrame);
  }

  SelectionController& controller() {
    eng::SceneObject* store = engine.scenes().find("Store");
    EXPECT_NE(store, nullptr);
    return *store->getComponent<SelectionController>();
  }
  eng::SceneObject* Find(const std::string& path) {
    eng::SceneObject* o = engine.scenes().find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  float ViewX() { return Find("Main Camera")->transform().position().x; }

  void Pointer(eng::PointerPhase phase, eng::Vec2 screen) {
    engine.dispatchPointer({phase, screen, 0});
  }
};

}  // namespace storetest

namespace storetest {

// Where an object shows on the reference screen (UI rectangle or world sprite).
inline eng::Vec2 ScreenPoint(eng::Engine& engine, eng::SceneObject* obj) {
  auto* locator = engine.service<eng::ScreenLocator>();
  EXPECT_NE(locator, nullptr);
  if (!locator || !obj) return {};
  auto p = locator->screenCenter(*obj);
  EXPECT_TRUE(p.has_value()) << obj->path();
  return p.value_or(eng::Vec2{});
}

}  // namespace storetest
