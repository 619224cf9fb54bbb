#include <gtest/gtest.h>

#include "engine/physics/install.h"
#include "engine/render/sprite_renderer.h"
#include "probe.h"

using eng::PointerEvent;
using eng::PointerPhase;
using phystest::Probe;

namespace {

class ColliderPointerTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  void SetUp() override {
    eng::InstallPhysics(engine);
    engine.types().add<Probe>("Probe").add<eng::SpriteRenderer>("SpriteRenderer");
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneFile(phystest::Fixture("pointer.json"), "Test", 0, &error)) << error;
    engine.step(1 / 60.f);
  }
  Probe* probe(const std::string& path) {
    return engine.scenes().active()->findPath(path)->getComponent<Probe>();
  }
  // World (x, y) on the default view: 72 reference pixels per unit, origin at the screen centre.
  bool send(PointerPhase phase, float wx, float wy) {
    return engine.dispatchPointer(PointerEvent{phase, {640 + wx * 72, 360 - wy * 72}, 0});
  }
};

TEST_F(ColliderPointerTest, PressReachesOnlyTheTopmostCollider) {
  EXPECT_TRUE(send(PointerPhase::Down, 0, 0));
  EXPECT_TRUE(send(PointerPhase::Move, 0.1f, 0));
  EXPECT_TRUE(send(PointerPhase::Up, 0.1f, 0));
  // Front (a child of a later root) is above Back; the hidden object takes nothing.
  EXPECT_EQ(probe("Shelf/Front")->downs, 1);
  EXPECT_EQ(probe("Shelf/Front")->drags, 1);
  EXPECT_EQ(probe("Shelf/Front")->ups, 1);
  EXPECT_EQ(probe("Back")->downs, 0);
  EXPECT_EQ(probe("Hidden")->downs, 0);
  // Outside Front's circle but inside Back's box, Back is the one pressed.
  EXPECT_TRUE(send(PointerPhase::Down, 0.8f, 0.8f));
  EXPECT_TRUE(send(PointerPhase::Up, 0.8f, 0.8f));
  EXPECT_EQ(probe("Back")->downs, 1);
  // A higher sorting order wins over later hierarchy order.
  EXPECT_TRUE(send(PointerPhase::Down, -3, 0));
  EXPECT_TRUE(send(PointerPhase::Up, -3, 0));
  EXPECT_EQ(probe("Sign")->downs, 1);
  EXPECT_EQ(probe("Poster")->downs, 0);
  // On nothing: the event is not taken.
  EXPECT_FALSE(send(PointerPhase::Down, -5, -3));
  EXPECT_FALSE(send(PointerPhase::Up, -5, -3));
}

TEST_F(ColliderPointerTest, ComponentThatSwitchesItsColliderOffStillGetsDragAndRelease) {
  EXPECT_TRUE(send(PointerPhase::Down, 3, 0));
  Probe* grabber = probe("Grabber");
  EXPECT_EQ(grabber->downs, 1);
  EXPECT_FALSE(engine.scenes().find("Grabber")->getComponent<eng::Collider2D>()->enabled());
  engine.step(1 / 60.f);
  EXPECT_TRUE(send(PointerPhase::Move, 4, 1));
  EXPECT_TRUE(send(PointerPhase::Move, 5, 1));
  EXPECT_TRUE(send(PointerPhase::Up, 5, 1));
  EXPECT_EQ(grabber->drags, 2);
  EXPECT_EQ(grabber->ups, 1);
  // With its collider off it takes no new press.
  EXPECT_FALSE(send(PointerPhase::Down, 3, 0));
  EXPECT_EQ(grabber->downs, 1);
}

}  // namespace
