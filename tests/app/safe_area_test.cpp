#include "app/safe_area.h"
#include "app_test_support.h"

namespace {

TEST(SafeAreaMath, AnchorsCoverTheSafeRectangle) {
  struct Case {
    const char* what;
    eng::Rect safe;
    eng::Vec2 screen;
    SafeAreaAnchors want;
  };
  const Case cases[] = {
      {"full screen", {0, 0, 1280, 720}, {1280, 720}, {{0, 0}, {1, 1}}},
      {"notch on the left, landscape", {88, 0, 1192, 720}, {1280, 720}, {{88.f / 1280, 0}, {1, 1}}},
      {"notch and home bar", {64, 42, 1152, 678}, {1280, 720}, {{0.05f, 42.f / 720}, {0.95f, 1}}},
      {"no screen size", {0, 0, 10, 10}, {0, 0}, {{0, 0}, {1, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SafeAreaAnchors a = AnchorsForSafeArea(c.safe, c.screen);
    EXPECT_NEAR(a.min.x, c.want.min.x, 1e-6f);
    EXPECT_NEAR(a.min.y, c.want.min.y, 1e-6f);
    EXPECT_NEAR(a.max.x, c.want.max.x, 1e-6f);
    EXPECT_NEAR(a.max.y, c.want.max.y, 1e-6f);
  }
}

class SafeAreaPanels : public GameRun {};

TEST_F(SafeAreaPanels, TheMenuPanelsFitTheSafeAreaAndApplyOnlyOnChange) {
  eng::Device::SetSafeArea({88, 0, 1104, 720});
  Start(1);
  Frames(1);
  for (const char* path : {"Canvas/Safe Panel", "Canvas/Setting Panel", "Canvas/Exit Panel"}) {
    SCOPED_TRACE(path);
    eng::SceneObject* panel = Find(path);
    panel->setActive(true);
    auto* rt = panel->getComponent<eng::RectTransform>();
    EXPECT_NEAR(rt->anchorMin.x, 88.f / 1280, 1e-6f);
    EXPECT_NEAR(rt->anchorMax.x, 1192.f / 1280, 1e-6f);
    EXPECT_EQ(rt->anchorMin.y, 0.0f);
    EXPECT_EQ(rt->anchorMax.y, 1.0f);
  }

  // Unchanged safe area: enabling again does not apply it (anchors moved by hand stay).
  eng::SceneObject* panel = Find("Canvas/Safe Panel");
  auto* rt = panel->getComponent<eng::RectTransform>();
  rt->setAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
  panel->setActive(false);
  panel->setActive(true);
  panel->setActive(false);
  panel->setActive(true);
  EXPECT_EQ(rt->anchorMin.x, 0.2f);
  EXPECT_EQ(rt->anchorMax.y, 0.8f);

  // A changed safe area (the phone turned) is picked up at the next enabling.
  eng::Device::SetSafeArea({0, 0, 1280, 720});
  panel->setActive(false);
  panel->setActive(true);
  EXPECT_EQ(rt->anchorMin.x, 0.0f);
  EXPECT_EQ(rt->anchorMin.y, 0.0f);
  EXPECT_EQ(rt->anchorMax.x, 1.0f);
  EXPECT_EQ(rt->anchorMax.y, 1.0f);
}

}  // namespace
