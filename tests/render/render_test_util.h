/*
 * Sets up an engine over the test fixtures so that a test can load a scene, find its objects and
 * read back drawn pixels. Rig's constructor first adds the picture folder and resets the sorting
 * layers, which are shared beyond one engine, then installs rendering with or without a device.
 * After that load fills the engine's scenes and find looks objects up in them.
 */
#pragma once
// Render tests: an engine with the render module on an offscreen device, fixture pictures found.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/run_options.h"
#include "engine/render/install.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite.h"

namespace rendertest {

inline std::string Fixture(const std::string& rel) {
  return std::string(SUPERMARKET_TEST_FIXTURES) + "/" + rel;
}

struct Rig {
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
  explicit Rig(bool device = true) {
    eng::Sprite::AddSearchFolder(Fixture("render/pictures"));
    eng::SortingLayers::Reset();
    if (device) {
      eng::RunOptions o;
      o.headless = true;
      eng::InstallRender(*engine, o);
    } else {
      eng::InstallRenderWithoutDevice(*engine);
    }
  }
  void load(const std::string& rel) {
    std::string error;
    // A failed ASSERT returns from load alone, so the calling test runs on with the failure
    // recorded.
    ASSERT_TRUE(engine->scenes().loadSceneFile(Fixture(rel), "Test", 0, &error)) << error;
  }
  eng::RenderSystem& system() { return *eng::GetRenderSystem(*engine); }
  eng::RenderDevice& device() { return *eng::GetRenderDevice(*engine); }
  eng::SceneObject* find(const std::string& path) { return engine->scenes().find(path); }
  // RGB of the reference-screen pixel after drawing the frame.
  std::array<int, 3> pixel(int x, int y) {
    uint8_t p[4];
    EXPECT_TRUE(device().readPixel(x, y, p));
    return {p[0], p[1], p[2]};
  }
};

// The tolerance holds for each channel by itself and is inclusive: with tol 4, 100 matches 104 but
// not 105.
inline bool Near(std::array<int, 3> a, std::array<int, 3> b, int tol = 4) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tol) return false;
  return true;
}

}  // namespace rendertest
