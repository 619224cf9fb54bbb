// Sprite-shaped polygon colliders follow the picture's opaque pixels, not its rectangle.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/install.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "probe.h"

namespace {

// The physics module and tests/fixtures/physics/shapes.json, one frame in.
class SpriteShape : public ::testing::Test {
 protected:
  eng::Engine engine;
  void SetUp() override {
    eng::Sprite::AddSearchFolder(phystest::Fixture("pictures"));
    eng::InstallPhysics(engine);
    engine.types().add<eng::SpriteRenderer>("SpriteRenderer");
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneFile(phystest::Fixture("shapes.json"), "Test", 0, &error)) << error;
    engine.step(1 / 60.f);
  }
};

}  // namespace

TEST_F(SpriteShape, RoundPictureGivesCornersOnTheCircleAndASquareItsCorners) {
  auto points = [&](const char* name) {
    return engine.scenes().find(name)->getComponent<eng::PolygonCollider2D>()->points;
  };
  std::vector<eng::Vec2> ball = points("Ball");
  ASSERT_GE(ball.size(), 6u);  // a circle cut to at most 8 corners
  for (eng::Vec2 p : ball) {
    SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
    EXPECT_NEAR(p.length(), 0.5f, 0.04f);  // on the circle (radius 0.5), nowhere near (0.5, 0.5)
  }
  std::vector<eng::Vec2> crate = points("Crate");
  ASSERT_EQ(crate.size(), 4u);
  for (eng::Vec2 p : crate) {
    EXPECT_NEAR(std::fabs(p.x), 0.5f, 0.02f);
    EXPECT_NEAR(std::fabs(p.y), 0.5f, 0.02f);
  }
}

TEST_F(SpriteShape, AlphaMaskIsRasterisedAtMostAtTheAskedSize) {
  const eng::Sprite* round = eng::Sprite::Find("round");
  int w = 0, h = 0;
  std::vector<uint8_t> a;
  ASSERT_TRUE(round->alphaMask(32, w, h, a));
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 32);
  ASSERT_EQ(a.size(), 32u * 32u);
  EXPECT_EQ(a[0], 0);               // the corner is clear
  EXPECT_EQ(a[16 * 32 + 16], 255);  // the middle opaque
  ASSERT_TRUE(round->alphaMask(1000, w, h, a));
  EXPECT_EQ(w, 100);  // never above its own size
  const eng::Sprite* half = eng::Sprite::Solid("half clear", {10, 4}, {1, 0, 0, 0.5f});
  ASSERT_TRUE(half->alphaMask(64, w, h, a));
  EXPECT_EQ(w, 10);
  EXPECT_EQ(h, 4);
  EXPECT_EQ(a[5], 128);
}

TEST_F(SpriteShape, NewPointsOrOffsetReshapeTheColliderInTheWorldAtOnce) {
  auto* crate = engine.scenes().find("Crate")->getComponent<eng::PolygonCollider2D>();
  auto* world = engine.service<eng::PhysicsWorld>();
  // Straight down onto the crate (centred on x = 2): where the ray stops is its top.
  auto top = [&](float x) {
    eng::RaycastHit2D hit = world->Raycast({x, 5}, {0, -1}, 10);
    return hit.collider == crate ? hit.point.y : -100.0f;
  };
  EXPECT_NEAR(top(2.4f), 0.5f, 0.03f);
  crate->points = {{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}, {-0.2f, 0.2f}};
  EXPECT_EQ(top(2.4f), -100.0f) << "the old square still stands";
  EXPECT_NEAR(top(2.1f), 0.2f, 0.01f);
  crate->offset = {0.3f, 0};
  EXPECT_NEAR(top(2.4f), 0.2f, 0.01f);
  EXPECT_EQ(top(2.0f), -100.0f);
}
