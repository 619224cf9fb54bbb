/*
 * Drives buttons, sliders and hover with scripted pointer events at fixed screen positions and
 * checks what the UI does with them. Each test, or table case, builds its own Rig, finds objects
 * by path, and sends Down, Move and Up in that order; the pointer call's result tells whether the
 * UI took the event. Bound actions are recorded by the rig's probe as strings, so the list of
 * calls shows which bindings ran, with what value and in what order.
 */
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "ui_test_util.h"

using namespace uitest;
using eng::PointerPhase;

TEST(Buttons, AClickCallsTheBindingsInOrderAndSelectsTheButton) {
  Rig rig;
  eng::SceneObject* play = rig.find("Canvas/Panel/Play");
  EXPECT_TRUE(rig.pointer(PointerPhase::Down, {640, 360}));
  EXPECT_EQ(eng::EventSystem::SelectedObject(), play);  // from the press on
  // The press selects but runs no binding; the calls come with the release, which may have drifted
  // as long as it is still over the button, here 10 pixels each way.
  EXPECT_TRUE(rig.probe().calls.empty());
  EXPECT_TRUE(rig.pointer(PointerPhase::Up, {650, 370}));
  EXPECT_EQ(rig.probe().calls, (std::vector<std::string>{"Take 7", "Hit"}));
  EXPECT_EQ(eng::EventSystem::SelectedObject(), play);
}

TEST(Buttons, ReleaseElsewhereNotInteractableAndImageOffTable) {
  struct Case {
    const char* what;
    bool interactable, imageOn;
    eng::Vec2 release;
    bool taken;
    int calls;
  };
  // A taken press need not become a click: the first two cases swallow the press yet record
  // nothing. A full click counts 2 because Play has two bindings.
  const Case cases[] = {
      {"released off the button", true, true, {100, 600}, true, 0},
      {"not interactable: taken, no click", false, true, {640, 360}, true, 0},
      {"image off: neither shows nor takes presses", true, false, {640, 360}, false, 0},
      {"plain click", true, true, {640, 360}, true, 2},
  };
  for (const Case& c : cases) {
    Rig rig;
    SCOPED_TRACE(c.what);
    eng::SceneObject* play = rig.find("Canvas/Panel/Play");
    play->getComponent<eng::Button>()->interactable = c.interactable;
    play->getComponent<eng::Image>()->setEnabled(c.imageOn);
    EXPECT_EQ(rig.pointer(PointerPhase::Down, {640, 360}), c.taken);
    rig.pointer(PointerPhase::Move, c.release);
    rig.pointer(PointerPhase::Up, c.release);
    EXPECT_EQ(static_cast<int>(rig.probe().calls.size()), c.calls);
  }
}

// A button popping in from scale 0 (or shrinking away) covers no screen yet: a tap anywhere
// must reach what lies there, not the button.
TEST(Buttons, AButtonScaledToNothingTakesNoPress) {
  Rig rig;
  rig.find("Canvas/Panel/Play")->transform().setLocalScale({0, 0, 1});
  for (eng::Vec2 at : {eng::Vec2{640, 360}, eng::Vec2{100, 600}}) {
    EXPECT_FALSE(rig.pointer(PointerPhase::Down, at)) << at.x << "," << at.y;
    rig.pointer(PointerPhase::Up, at);
  }
  EXPECT_TRUE(rig.probe().calls.empty());
}

TEST(Buttons, SetActiveBindingHidesTheTargetAndAGoneTargetIsLogged) {
  Rig rig;
  eng::SceneObject* play = rig.find("Canvas/Panel/Play");
  rig.tap({50 + 40, 50 + 40});  // the Close button in the panel's top-left corner
  EXPECT_FALSE(play->activeSelf());
  EXPECT_FALSE(rig.pointer(PointerPhase::Down, {640, 360}));  // nothing of the UI there now
  rig.pointer(PointerPhase::Up, {640, 360});
  rig.engine->destroy(play);
  // Stepping a frame after the destroy puts the second tap on Close at a time when its binding's
  // target no longer exists.
  rig.engine->step(1 / 60.0f);
  eng::LogCapture log;
  rig.tap({90, 90});
  EXPECT_TRUE(log.contains("Binding SetActive: its target is gone"));
}

TEST(Sliders, DraggingSetsWholeValuesMovesFillAndHandleAndCallsTheBinding) {
  Rig rig;
  auto* slider = rig.find("Canvas/Volume")->getComponent<eng::Slider>();
  auto* fill = rig.find("Canvas/Volume/Fill")->getComponent<eng::RectTransform>();
  auto* handle = rig.find("Canvas/Volume/Handle")->getComponent<eng::RectTransform>();
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
  // The track is 400 wide from x 440, for values 0 to 10, so a press at 440 + 296 = 736 is 0.74 of
  // the way, or 7.4.
  float y = 720 - 100, left = 640 - 200;
  EXPECT_TRUE(rig.pointer(PointerPhase::Down, {left + 0.74f * 400, y}));  // 7.4 rounds to 7
  EXPECT_FLOAT_EQ(slider->value, 7);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.7f);
  EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.7f);
  EXPECT_TRUE(rig.pointer(PointerPhase::Move, {left + 0.76f * 400, y}));  // 7.6: 8
  EXPECT_TRUE(rig.pointer(PointerPhase::Move, {left + 0.78f * 400, y}));  // still 8: no call
  EXPECT_TRUE(rig.pointer(PointerPhase::Move, {2000, y}));                // past the end: the maximum
  rig.pointer(PointerPhase::Up, {2000, y});
  // Four pointer positions give three calls, since a move that rounds to the current value is
  // silent.
  EXPECT_EQ(rig.probe().calls, (std::vector<std::string>{"Set 7.00", "Set 8.00", "Set 10.0"}));
  EXPECT_EQ(eng::EventSystem::SelectedObject(), &slider->gameObject());
  slider->wholeNumbers = false;
  // Without whole numbers 3.25 is kept, and this adds the fourth call; the silent setter below
  // still clamps -4 to 0 but adds none.
  slider->setValue(3.25f);
  EXPECT_FLOAT_EQ(slider->value, 3.25f);
  slider->setValueWithoutNotify(-4);
  EXPECT_FLOAT_EQ(slider->value, 0);
  EXPECT_EQ(rig.probe().calls.size(), 4u);
}

TEST(EventSystem, PointerOverUI) {
  Rig rig;
  rig.pointer(PointerPhase::Move, {640, 360});
  EXPECT_TRUE(eng::EventSystem::IsPointerOverUI());
  // This point is inside the panel's rectangle but above Play, which spans y 310 to 410, so the
  // panel's area alone does not count as UI.
  rig.pointer(PointerPhase::Move, {640, 200});
  EXPECT_FALSE(eng::EventSystem::IsPointerOverUI());
  // The world gets what the UI does not take.
  EXPECT_FALSE(rig.pointer(PointerPhase::Down, {640, 200}));
  EXPECT_FALSE(rig.pointer(PointerPhase::Up, {640, 200}));
  EXPECT_EQ(eng::EventSystem::SelectedObject(), nullptr);
}
