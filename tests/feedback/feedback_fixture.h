/*
 * Loads a small scene with tweens, physics and feedback components, and lets tests advance it by
 * simulated time. Types are registered before the scene file is loaded, because the file refers to
 * them by name. Calls made by name end up in Receiver, whose list tests can compare in order.
 */
#pragma once
// An engine with the tween and physics modules (presses reach colliders as on screen), the feedback
// components and tests/fixtures/feedback/press.json.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/install.h"
#include "engine/tween/install.h"
#include "feedback/register_feedback_tweens.h"

namespace feedbacktest {

// Records the calls that reach it by name.
class Receiver : public eng::Component {
 public:
  std::vector<std::string> calls;
  void Pressed() { calls.push_back("Pressed()"); }
  void Picked(int n) { calls.push_back("Picked(" + std::to_string(n) + ")"); }
  template <class B>
  static void Reflect(B& b) {
    // The strings are the names callers use; a method not listed here cannot be reached by name.
    b.method("Pressed", &Receiver::Pressed);
    b.method("Picked", &Receiver::Picked);
  }
};

class Scene : public ::testing::Test {
 protected:
  eng::Engine engine;
  Receiver* receiver = nullptr;

  void SetUp() override {
    eng::InstallTween(engine);
    eng::InstallPhysics(engine);
    RegisterFeedbackTweens(engine.types());
    engine.types().add<Receiver>("Receiver");
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneFile(std::string(SUPERMARKET_TEST_FIXTURES) + "/feedback/press.json",
                                              "Press", 0, &error))
        << error;
    receiver = find("Receiver")->getComponent<Receiver>();
    ASSERT_NE(receiver, nullptr);
  }
  // A missing path fails the test but still returns null, so a caller that goes on to use the
  // result will crash.
  eng::SceneObject* find(const char* path) {
    eng::SceneObject* o = engine.scenes().find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // Adding 0.5 rounds to the nearest whole step: 1 s at 0.05 gives 20 steps, while 0.02 s gives
  // none.
  void seconds(float s, float dt = 0.05f) {
    for (int i = 0; i < static_cast<int>(s / dt + 0.5f); ++i) engine.step(dt);
  }
};

}  // namespace feedbacktest
