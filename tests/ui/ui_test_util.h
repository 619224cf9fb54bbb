/*
 * Constructing a Rig loads the menu fixture into a headless engine and steps it one frame, so a
 * test starts with a live scene. Taps enter through the engine's pointer dispatch, and calls that
 * reach the Probe are kept as text, in order. Pixels come from the render device, so call draw()
 * before pixel().
 */
#pragma once
// UI tests: the render and UI modules on an offscreen device, and a component that records
// the calls bindings make.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/install.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite.h"
#include "engine/ui/install.h"

namespace uitest {

class Probe : public eng::Component {
 public:
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void Take(int n) { calls.push_back("Take " + std::to_string(n)); }
  // Cuts the six-decimal text to four characters without rounding: 0.5 gives "Set 0.50", 12.5
  // gives "Set 12.5".
  void Set(float v) { calls.push_back("Set " + std::to_string(v).substr(0, 4)); }
  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.method("Hit", &Probe::Hit);
    b.method("Take", &Probe::Take);
    b.method("Set", &Probe::Set);
  }
};

inline std::string Fixture(const std::string& rel) {
  return std::string(SUPERMARKET_TEST_FIXTURES) + "/" + rel;
}

struct Rig {
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
  Rig() {
    eng::Sprite::AddSearchFolder(Fixture("render/pictures"));
    eng::SortingLayers::Reset();
    eng::RunOptions o;
    o.headless = true;
    eng::InstallRender(*engine, o);
    eng::InstallUI(*engine);
    // Registered before the load, so the type name is known when the scene is read.
    engine->types().add<Probe>("Probe");
    std::string error;
    // ASSERT_TRUE would not compile in a constructor, so a failed load is reported and the step
    // still runs.
    EXPECT_TRUE(engine->scenes().loadSceneFile(Fixture("ui/menu.json"), "Menu", 0, &error)) << error;
    engine->step(1 / 60.0f);
  }
  eng::SceneObject* find(const std::string& path) { return engine->scenes().find(path); }
  Probe& probe() { return *find("Receiver")->getComponent<Probe>(); }
  bool pointer(eng::PointerPhase phase, eng::Vec2 at) {
    eng::PointerEvent e;
    e.phase = phase;
    e.screen = at;
    return engine->dispatchPointer(e);
  }
  void tap(eng::Vec2 at) {
    pointer(eng::PointerPhase::Down, at);
    pointer(eng::PointerPhase::Up, at);
  }
  std::array<int, 3> pixel(int x, int y) {
    uint8_t p[4];
    EXPECT_TRUE(eng::GetRenderDevice(*engine)->readPixel(x, y, p));
    return {p[0], p[1], p[2]};
  }
  void draw() { eng::GetRenderSystem(*engine)->renderFrame(); }
};

}  // namespace uitest
