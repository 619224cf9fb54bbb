#include <utility>

#include "engine/core/pointer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui_test_util.h"

using namespace uitest;

namespace {
struct ScreenGuard {
  explicit ScreenGuard(eng::Vec2 s) { eng::Canvas::OverrideScreenSize(s); }
  ~ScreenGuard() { eng::Canvas::OverrideScreenSize({0, 0}); }
};
}  // namespace

TEST(Layout, AnchorsKeepTheirCornersUnderTwoScreenSizes) {
  Rig rig;
  auto* corner = rig.find("Canvas/Panel/Corner")->getComponent<eng::RectTransform>();
  auto* play = rig.find("Canvas/Panel/Play")->getComponent<eng::RectTransform>();
  auto* volume = rig.find("Canvas/Volume")->getComponent<eng::RectTransform>();
  struct Case {
    eng::Vec2 screen;
    float scale;
  };
  for (Case c : {Case{{1280, 720}, 1}, Case{{1920, 1080}, 1.5f}, Case{{640, 360}, 0.5f}}) {
    ScreenGuard g(c.screen);
    SCOPED_TRACE(c.screen.x);
    float k = c.scale;
    // The badge's top-right corner sits 10 units inside the panel's, which is 50 inside the screen's.
    auto q = corner->screenCorners();
    EXPECT_NEAR(q[1].x, c.screen.x - 60 * k, 1e-2f);
    EXPECT_NEAR(q[1].y, 60 * k, 1e-2f);
    EXPECT_NEAR(q[3].x, c.screen.x - 160 * k, 1e-2f);
    EXPECT_NEAR(q[3].y, 110 * k, 1e-2f);
    // Centred things stay centred; bottom-anchored ones keep their distance from the bottom.
    EXPECT_NEAR(play->screenCenter().x, c.screen.x / 2, 1e-2f);
    EXPECT_NEAR(play->screenCenter().y, c.screen.y / 2, 1e-2f);
    EXPECT_NEAR(volume->screenCenter().y, c.screen.y - 100 * k, 1e-2f);
  }
  // A square screen: the reference fits whole (the width decides) and the canvas grows upward,
  // anchors following the edges; matched half and half instead, the canvas is neither.
  ScreenGuard g({1000, 1000});
  auto* canvas = rig.find("Canvas")->getComponent<eng::Canvas>();
  for (auto [mode, k] :
       {std::pair{eng::ScreenMatchMode::Expand, 1000.0f / 1280},
        std::pair{eng::ScreenMatchMode::MatchWidthOrHeight, std::sqrt((1000.0f / 1280) * (1000.0f / 720))}}) {
    canvas->screenMatchMode = mode;
    EXPECT_NEAR(canvas->scaleFactor(), k, 1e-4f);
    EXPECT_NEAR(corner->screenCorners()[1].x, 1000 - 60 * k, 1e-2f);
    EXPECT_NEAR(corner->screenCorners()[1].y, 60 * k, 1e-2f);
    EXPECT_NEAR(play->screenCenter().y, 500, 1e-2f);
  }
}

TEST(Layout, OffsetsAndTransformsMoveSpinAndScaleTheRectangle) {
  Rig rig;
  auto* play = rig.find("Canvas/Panel/Play")->getComponent<eng::RectTransform>();
  EXPECT_EQ(play->offsetMin(), (eng::Vec2{-100, -50}));
  play->setOffsetMax({150, 50});
  EXPECT_EQ(play->sizeDelta, (eng::Vec2{250, 100}));
  EXPECT_EQ(play->offsetMin(), (eng::Vec2{-100, -50}));
  play->setOffsetMax({100, 50});
  auto& t = rig.find("Canvas/Panel/Play")->transform();
  t.setLocalScale({2, 2, 1});
  EXPECT_NEAR(play->screenCorners()[0].x, 640 - 200, 1e-3f);
  t.setLocalScale({1, 1, 1});
  t.setLocalEulerAngles({0, 0, 90});  // a quarter turn: 100 wide, 200 high on screen
  EXPECT_TRUE(play->containsScreenPoint({640, 360 - 95}));
  EXPECT_FALSE(play->containsScreenPoint({640 + 95, 360}));
  t.setLocalEulerAngles({0, 0, 0});
  t.setLocalPosition({30, 0, 0});
  EXPECT_NEAR(play->screenCenter().x, 670, 1e-3f);
  // Input scripts tap UI objects at their rectangle and world objects through the camera.
  auto* locator = rig.engine->service<eng::ScreenLocator>();
  EXPECT_NEAR(locator->screenCenter(*rig.find("Canvas/Panel/Play"))->x, 670, 1e-3f);
  auto world = locator->screenCenter(*rig.find("World"));
  ASSERT_TRUE(world.has_value());
  EXPECT_NEAR(world->x, 640 + 5 * 72, 1e-3f);
  EXPECT_NEAR(world->y, 360 + 3 * 72, 1e-3f);
}
