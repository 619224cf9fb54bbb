#include <gtest/gtest.h>

#include "engine/physics/install.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "probe.h"

using eng::SceneObject;
using phystest::Probe;

namespace {

class Contacts : public ::testing::Test {
 protected:
  eng::Engine engine;
  void SetUp() override {
    eng::InstallPhysics(engine);
    engine.types().add<Probe>("Probe");
  }
  void load(const std::string& name) {
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneFile(phystest::Fixture(name), "Test", 0, &error)) << error;
  }
  SceneObject* obj(const std::string& path) { return engine.scenes().find(path); }
  Probe* probe(const std::string& path) { return obj(path)->getComponent<Probe>(); }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.step(1 / 60.f);
  }
};

TEST_F(Contacts, FallingBallTriggersOncePerPairAndSkipsDisabledTrigger) {
  load("contacts.json");
  seconds(2);
  // The ball passed through Zone (one enter each side), ignored Off, and rests on the floor.
  EXPECT_EQ(probe("Zone")->triggers, 1);
  EXPECT_EQ(probe("Zone")->touchedBy, std::vector<std::string>{"Ball"});
  EXPECT_EQ(probe("Off")->triggers, 0);
  EXPECT_EQ(probe("Ball")->triggers, 1);
  EXPECT_EQ(probe("Ball")->collisions, 1);
  EXPECT_EQ(probe("Floor")->collisions, 1);
  EXPECT_NEAR(obj("Ball")->transform().position().y, -0.25f, 0.05f);  // floor top -0.5 + radius
}

TEST_F(Contacts, PlainColliderMovedIntoScaledPlainTriggerEntersOnceUntilItLeaves) {
  load("contacts.json");
  SceneObject* item = obj("Item");
  item->transform().setPosition({13, 0, 0});  // the cart's 2x2 box is halved by its scale: no touch yet
  seconds(0.1f);
  EXPECT_EQ(probe("Cart")->triggers, 0);
  item->transform().setPosition({13.4f, 0, 0});
  seconds(0.5f);
  EXPECT_EQ(probe("Cart")->triggers, 1);
  EXPECT_EQ(probe("Item")->triggers, 1);
  item->transform().setPosition({10, 0, 0});
  seconds(0.1f);
  item->transform().setPosition({14, 0, 0});
  seconds(0.1f);
  EXPECT_EQ(probe("Cart")->triggers, 2);
  // Switched off while inside, then moved out and back: the disabled trigger reports nothing.
  obj("Cart")->getComponent<eng::Collider2D>()->setEnabled(false);
  item->transform().setPosition({10, 0, 0});
  seconds(0.1f);
  item->transform().setPosition({14, 0, 0});
  seconds(0.1f);
  EXPECT_EQ(probe("Cart")->triggers, 2);
}

TEST_F(Contacts, ColliderAddedAtRunTimeTriggersAtOnce) {
  load("contacts.json");
  SceneObject* item = obj("Item");
  // A second trigger on a hidden-then-shown object and a new collider on the item both count.
  auto* extra = item->addComponent<eng::CircleCollider2D>();
  extra->radius = 0.2f;
  extra->offset = {0, 5};
  item->transform().setPosition({14, -5, 0});  // only the new circle (at y 0) reaches the cart
  seconds(0.1f);
  EXPECT_EQ(probe("Cart")->triggers, 1);
}

TEST_F(Contacts, DynamicBodyLandsOnKinematicBeltAndRidesWithIt) {
  load("belt.json");
  seconds(1.5f);
  SceneObject* crate = obj("Crate");
  EXPECT_EQ(probe("Crate")->collisions, 1);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);  // belt top 0.25 + half crate
  float startX = crate->transform().position().x;
  // Code moves the belt each frame, as a tween would: 1 unit per second for 2 s.
  SceneObject* belt = obj("Belt");
  for (int i = 0; i < 120; ++i) {
    belt->transform().setPosition(belt->transform().position() + eng::Vec3{1 / 60.f, 0, 0});
    engine.step(1 / 60.f);
  }
  EXPECT_NEAR(crate->transform().position().x - startX, 2.0f, 0.15f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(probe("Crate")->collisions, 1);  // it stayed on: no second landing
}

TEST_F(Contacts, RaycastFindsNearestColliderAndOverlapPointFollowsTransforms) {
  load("contacts.json");
  auto* world = eng::PhysicsWorld::Current();
  eng::RaycastHit2D hit = world->Raycast({0, 5}, {0, -1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "Ball");
  EXPECT_NEAR(hit.point.y, 3.25f, 1e-3f);
  EXPECT_EQ(world->OverlapPoint({14.4f, 0.4f})->gameObject().name(), "Cart");
  EXPECT_EQ(world->OverlapPoint({14.6f, 0}), nullptr);  // outside the scaled box
  obj("Cart")->transform().setLocalScale({1, 1, 1});
  EXPECT_EQ(world->OverlapPoint({14.6f, 0})->gameObject().name(), "Cart");
}

}  // namespace
