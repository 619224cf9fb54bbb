#pragma once
// An engine with the tween module and a small stage of objects (tests/fixtures/tween/stage.json).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/tween/install.h"
#include "engine/tween/tween.h"

namespace tweentest {

constexpr float kFrame = 1.0f / 60.0f;

// A component with a plain value, as a target of generic tweens.
class Holder : public eng::Component {
 public:
  float value = 0;
  eng::Color color;
};

class Stage : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::SceneObject* a = nullptr;
  eng::SceneObject* b = nullptr;
  eng::SceneObject* parent = nullptr;
  eng::SceneObject* child = nullptr;

  void SetUp() override {
    eng::InstallTween(engine);
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneFile(std::string(SUPERMARKET_TEST_FIXTURES) + "/tween/stage.json",
                                              "Stage", 0, &error))
        << error;
    a = engine.scenes().find("A");
    b = engine.scenes().find("B");
    parent = engine.scenes().find("Parent");
    child = engine.scenes().find("Parent/Child");
    ASSERT_TRUE(a && b && parent && child);
  }
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.step(dt);
  }
  // Steps until `seconds` of simulated time have passed (in frames of dt).
  void seconds(float s, float dt = kFrame) { frames(static_cast<int>(s / dt + 0.5f), dt); }
};

inline void ExpectNear(eng::Vec3 got, eng::Vec3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace tweentest
