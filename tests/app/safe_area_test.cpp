#include "app/safe_area.h"

#include <algorithm>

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
  auto* safe = Find("Canvas/Safe Panel")->getComponent<eng::RectTransform>();
  EXPECT_NEAR(safe->anchorMin.x, 88.f / 1280, 1e-6f);
  EXPECT_NEAR(safe->anchorMax.x, 1192.f / 1280, 1e-6f);
  EXPECT_EQ(safe->anchorMin.y, 0.0f);
  EXPECT_EQ(safe->anchorMax.y, 1.0f);
  // The settings and exit panels dim the whole screen, notch included; their boards stay clear of it.
  for (const char* path : {"Canvas/Setting Panel", "Canvas/Exit Panel"}) {
    SCOPED_TRACE(path);
    eng::SceneObject* panel = Find(path);
    panel->setActive(true);
    Frames(1);
    auto dim = panel->getComponent<eng::RectTransform>()->screenCorners();
    EXPECT_NEAR(dim[0].x, 0, 1e-3f);
    EXPECT_NEAR(dim[0].y, 0, 1e-3f);
    EXPECT_NEAR(dim[2].x, 1280, 1e-3f);
    EXPECT_NEAR(dim[2].y, 720, 1e-3f);
    auto board = Find(std::string(path) + "/Board")->getComponent<eng::RectTransform>()->screenCorners();
    EXPECT_GE(board[0].x, 88);
    EXPECT_LE(board[2].x, 1192);
    panel->setActive(false);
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

TEST_F(SafeAreaPanels, TheStoreKeepsItsButtonsOutOfTheNotchAndItsFadeCoversEverything) {
  eng::Device::SetSafeArea({88, 0, 1192, 720});  // a notch 88 px wide on the left
  Start(3);
  Seconds(1);
  for (const char* path : {"Canvas/Home Button", "Canvas/Back Arrow", "Canvas/Section Grid"}) {
    SCOPED_TRACE(path);
    auto q = Find(path)->getComponent<eng::RectTransform>()->screenCorners();
    EXPECT_GE(q[0].x, 88);
    EXPECT_LE(q[2].x, 1280);
  }
  // Unchanged by the safe area: the home button sits as far from the notch as it did from the edge.
  EXPECT_NEAR(CenterOf("Canvas/Home Button").x, 88 + 66, 1e-3f);
  // Both cover the whole screen, the notch too (the fade reaches a little past the top and
  // bottom edges, so its shutter's last sliver is off the screen).
  for (const char* path : {"Canvas/Fade", "Canvas/Selection Panel"}) {
    SCOPED_TRACE(path);
    auto q = Find(path)->getComponent<eng::RectTransform>()->screenCorners();
    float top = std::min(q[0].y, q[2].y), bottom = std::max(q[0].y, q[2].y);
    EXPECT_NEAR(q[0].x, 0, 1e-3f);
    EXPECT_LE(top, 1e-3f);
    EXPECT_NEAR(q[2].x, 1280, 1e-3f);
    EXPECT_GE(bottom, 720 - 1e-3f);
  }
}

}  // namespace
