// Free walking on the real street after the walk-in: the arrows held by a finger, the arrows'
// images at the limits, a door press, the camera limits of the scene's background.
#include <algorithm>

#include "engine/animation/animation_player.h"
#include "engine/platform/input_script.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "street_player.h"

using namespace storetest;

namespace {

// Reads the enabled flag of the Image component, not the object's active state. The arrow must
// carry an eng::Image, because the pointer is used unchecked.
bool ImageOn(eng::SceneObject* arrow) { return arrow->getComponent<eng::Image>()->enabled(); }

}  // namespace

TEST_F(StoreScene, HeldArrowsWalkViewAndShopperWithinTheLimits) {
  SelectionController& c = controller();
  RunUntil(16.1);
  eng::SceneObject* shopper = c._character[c.randomChar].mainObj.get();
  auto* anim = shopper->getComponent<eng::AnimationPlayer>();
  // At the left limit only the forward arrow is usable.
  EXPECT_FLOAT_EQ(ViewX(), c.minPoint);
  EXPECT_FALSE(ImageOn(c.backArrow));
  EXPECT_TRUE(ImageOn(c.forwardArrow));

  eng::Vec2 forward = ScreenPoint(engine, c.forwardArrow);
  float shopperX = shopper->transform().localPosition().x;
  Pointer(eng::PointerPhase::Down, forward);
  EXPECT_TRUE(c.moveForward);
  EXPECT_TRUE(anim->isPlaying("Walking_LeftRight"));
  RunUntil(engine.time().time + 1.0);
  float walked = ViewX() - c.minPoint;
  EXPECT_NEAR(walked, c.movingSpeed * 1.0f, 0.1f);
  EXPECT_NEAR(shopper->transform().localPosition().x - shopperX, c.charMoveSpeed * 1.0f, 0.1f);
  EXPECT_FLOAT_EQ(shopper->transform().localScale().x, 1.0f);
  EXPECT_TRUE(ImageOn(c.backArrow));
  EXPECT_TRUE(ImageOn(c.forwardArrow));

  // Held to the right end: the view never shows past the limit, not even for a frame, stops
  // exactly on it, and the forward image goes off.
  float farthest = ViewX();
  for (double end = engine.time().time + (c.maxPoint - c.minPoint) / c.movingSpeed + 0.5;
       engine.time().time < end;) {
    engine.step(kFrame);
    farthest = std::max(farthest, ViewX());
  }
  EXPECT_LE(farthest, c.maxPoint);
  EXPECT_FLOAT_EQ(ViewX(), c.maxPoint);
  EXPECT_TRUE(ImageOn(c.backArrow));
  EXPECT_FALSE(ImageOn(c.forwardArrow));
  Pointer(eng::PointerPhase::Up, forward);
  EXPECT_FALSE(c.moveForward);
  EXPECT_FALSE(anim->isPlaying());

  // Back: the shopper turns left; a release stops both at once.
  eng::Vec2 back = ScreenPoint(engine, c.backArrow);
  Pointer(eng::PointerPhase::Down, back);
  RunUntil(engine.time().time + 0.5);
  EXPECT_FLOAT_EQ(shopper->transform().localScale().x, -1.0f);
  EXPECT_LT(ViewX(), c.maxPoint);
  Pointer(eng::PointerPhase::Up, back);
  float stoppedAt = ViewX();
  RunUntil(engine.time().time + 0.5);
  EXPECT_FLOAT_EQ(ViewX(), stoppedAt);
  EXPECT_FLOAT_EQ(Find("Main Camera")->transform().position().z, -10.0f);

  // And back to the left end, again never past it.
  Pointer(eng::PointerPhase::Down, back);
  float nearest = ViewX();
  for (double end = engine.time().time + (c.maxPoint - c.minPoint) / c.movingSpeed + 0.5;
       engine.time().time < end;) {
    engine.step(kFrame);
    nearest = std::min(nearest, ViewX());
  }
  Pointer(eng::PointerPhase::Up, back);
  EXPECT_GE(nearest, c.minPoint);
  EXPECT_FLOAT_EQ(ViewX(), c.minPoint);
  EXPECT_FALSE(ImageOn(c.backArrow));
}

TEST_F(StoreScene, ArrowsAreIgnoredWhileWalkingToASection) {
  SelectionController& c = controller();
  RunUntil(16.1);
  // Set by hand to put the controller in its walking-to-a-section state. The handlers are then
  // called directly, without going through the pointer.
  c.isBtnPressed = true;
  c.ForwardBtnPressed(true);
  RunUntil(engine.time().time + 0.5);
  EXPECT_FALSE(c.moveForward);
  EXPECT_FLOAT_EQ(ViewX(), c.minPoint);
  // The view-only pair still scrolls, and never moves or turns the shopper.
  eng::SceneObject* shopper = c._character[c.randomChar].mainObj.get();
  eng::Vec3 before = shopper->transform().localPosition();
  // isBtnPressed is still true here, so this scroll shows that the flag does not block the
  // view-only handler.
  c.ForwardBtnPressed_local(true);
  RunUntil(engine.time().time + 0.5);
  EXPECT_NEAR(ViewX() - c.minPoint, c.movingSpeed * 0.5f, 0.1f);
  EXPECT_EQ(shopper->transform().localPosition(), before);
  c.ForwardBtnPressed_local(false);
}

TEST_F(StoreScene, ADoorPressOpensAndClosesTheDoor) {
  SelectionController& c = controller();
  RunUntil(16.1);
  // Both doors part by the same 2.3 units; pops marks the door whose next button is expected to
  // appear and vanish with the opening.
  struct Case {
    int door;
    float offset;
    bool pops;
  } cases[] = {{1, 2.3f, true}, {2, 2.3f, false}};
  for (const Case& k : cases) {
    const Door& door = c.doorDetails.at(k.door);
    // Stand in front of the door and press its button.
    eng::SceneObject* view = Find("Main Camera");
    view->transform().setPosition({door.door1->parent()->transform().position().x, 0, -10});
    // The frame runs after the camera jump and before the button's screen point is taken, since
    // that point depends on where the view stands.
    engine.step(kFrame);
    float left = door.door1->transform().localPosition().x;
    float right = door.door2->transform().localPosition().x;
    eng::Vec2 at = ScreenPoint(engine, &door.doorBtn->gameObject());
    Pointer(eng::PointerPhase::Down, at);
    Pointer(eng::PointerPhase::Up, at);
    // Base for the checks below: open by 1.05 s, still without its button at 5.95 s, closed with
    // the button back by 6.05 s.
    double pressed = engine.time().time;
    EXPECT_TRUE(log.contains("Door Click : " + std::to_string(k.door))) << log.text();
    EXPECT_FALSE(door.doorBtn->gameObject().activeSelf());
    RunUntil(pressed + 1.05);
    // The leaves slide apart in opposite directions, each by the offset, so the gap grows by 4.6
    // units for 2.3.
    EXPECT_NEAR(door.door1->transform().localPosition().x, left - k.offset, 1e-4);
    EXPECT_NEAR(door.door2->transform().localPosition().x, right + k.offset, 1e-4);
    if (k.pops) {
      EXPECT_TRUE(door.nextBtn->activeSelf());
      EXPECT_NEAR(door.nextBtn->transform().localScale().x, 1.0f, 1e-4);
    }
    RunUntil(pressed + 5.95);
    EXPECT_FALSE(door.doorBtn->gameObject().activeSelf());
    RunUntil(pressed + 6.05);
    EXPECT_NEAR(door.door1->transform().localPosition().x, left, 1e-4);
    EXPECT_NEAR(door.door2->transform().localPosition().x, right, 1e-4);
    EXPECT_TRUE(door.doorBtn->gameObject().activeSelf());
    if (k.pops) {
      EXPECT_FALSE(door.nextBtn->activeSelf());
    }
  }
}

TEST_F(StoreScene, StoredCameraLimitsMatchTheStreetBackground) {
  auto* limits = Find("Main Camera")->getComponent<CameraController>();
  // Copied first, because SetCameraRelatedSettings overwrites these same two fields with freshly
  // computed values.
  float storedMin = limits->minimum_CameraX, storedMax = limits->maximum_CameraX;
  limits->SetCameraRelatedSettings();
  EXPECT_NEAR(limits->minimum_CameraX, storedMin, 1e-3);
  EXPECT_NEAR(limits->maximum_CameraX, storedMax, 1e-3);
  EXPECT_FLOAT_EQ(controller().minPoint, storedMin);
}

TEST_F(StoreScene, ZoomLoopReachesItsEndsAndStops) {
  SelectionController& c = controller();
  auto* zoom = Find("Main Camera")->getComponent<eng::CameraZoom>();
  // One frame lets the walk-in start its pan, so that the Kill below has a tween to remove.
  engine.step(kFrame);
  eng::Tween::Kill(Find("Main Camera"));  // the walk-in's pan would steer the view too
  c.tempCamera = zoom;
  c.moveCamera = c.zoomIn = true;
  // RunUntil takes absolute engine time, so the zoom in has just under 0.7 s to reach 1.6 and
  // clear both flags.
  RunUntil(0.7);
  EXPECT_FLOAT_EQ(zoom->zoomFactor, 1.6f);
  EXPECT_FALSE(c.moveCamera);
  EXPECT_FALSE(c.zoomIn);
  // The view's position settles later than the zoom factor, so it is checked after another 1.1 s.
  RunUntil(1.8);
  eng::Vec3 p = Find("Main Camera")->transform().position();
  EXPECT_NEAR(p.x, -0.27f, 1e-4);
  EXPECT_NEAR(p.y, 1.08f, 1e-4);
  c.moveCamera = c.zoomOut = true;
  RunUntil(2.5);
  EXPECT_FLOAT_EQ(zoom->zoomFactor, 1.0f);
  EXPECT_FALSE(c.moveCamera);
  // Starting past the end sets the end in the first step.
  zoom->zoomFactor = 2.0f;
  c.moveCamera = c.zoomIn = true;
  // A single 0.02 s step must bring 2.0 straight down to 1.6, rather than easing back or growing
  // further.
  engine.step(0.02f);
  EXPECT_FLOAT_EQ(zoom->zoomFactor, 1.6f);
}

TEST_F(StoreScene, AHeldArrowKeepsTheShopperInsideTheViewsRange) {
  SelectionController& c = controller();
  RunUntil(16.1);
  eng::SceneObject* shopper = c._character[c.randomChar].mainObj.get();
  // Forward comes first because the view starts at the left limit; the back pass then crosses the
  // whole street from the right end.
  for (eng::SceneObject* arrow : {c.forwardArrow.get(), c.backArrow.get()}) {
    eng::Vec2 at = ScreenPoint(engine, arrow);
    Pointer(eng::PointerPhase::Down, at);
    // Long past the street's end.
    RunUntil(engine.time().time + (c.maxPoint - c.minPoint) / c.movingSpeed + 8);
    Pointer(eng::PointerPhase::Up, at);
    // World position, unlike the local one used in the walking test, because it is compared with
    // the view's limits and ViewX.
    float x = shopper->transform().position().x;
    EXPECT_GE(x, c.minPoint - 1e-3f);
    EXPECT_LE(x, c.maxPoint + 1e-3f);
    EXPECT_NEAR(x, ViewX(), 0.05f) << "the shopper stands where the view stopped";
  }
}

TEST_F(StoreScene, TheArrowsWalkWhileTheBoardOfTodaysSectionsShows) {
  SelectionController& c = controller();
  // The board is up from about 13 s to 16 s, so a one-second hold from 13.6 s finishes while it
  // still shows.
  RunUntil(13.6);
  ASSERT_TRUE(c.mainPanelItems.mainPanel->activeSelf()) << "the board shows from the end of the walk-in";
  ASSERT_TRUE(c.forwardArrow->activeSelf());
  float x = ViewX();
  eng::Vec2 at = ScreenPoint(engine, c.forwardArrow);
  Pointer(eng::PointerPhase::Down, at);
  RunUntil(engine.time().time + 1);
  EXPECT_TRUE(c.moveForward);
  EXPECT_NEAR(ViewX() - x, c.movingSpeed * 1.0f, 0.1f);
  Pointer(eng::PointerPhase::Up, at);
  EXPECT_TRUE(c.mainPanelItems.mainPanel->activeSelf());
}

TEST_F(StoreScene, DecorationsHopOnAFixedPeriodOf2Point3Seconds) {
  SelectionController& c = controller();
  // Resting heights are taken before the first frame, while no decoration has left the ground.
  std::vector<float> rest;
  for (auto& d : c.utilityItemJumping) rest.push_back(d->transform().position().y);
  std::vector<double> starts;
  std::vector<bool> up(rest.size(), false);
  while (engine.time().time < 16) {
    engine.step(kFrame);
    for (size_t i = 0; i < rest.size(); ++i) {
      bool now = c.utilityItemJumping[i]->transform().position().y > rest[i] + 1e-3f;
      // Counts a hop once, on the frame where a decoration first rises above its rest height; up
      // remembers the previous frame's state.
      if (now && !up[i]) starts.push_back(engine.time().time);
      up[i] = now;
    }
  }
  // With a first hop near 0 s and a 2.3 s period, starts fall near 0, 2.3, 4.6 and so on to 13.8,
  // seven before 16 s.
  ASSERT_GE(starts.size(), 6u);
  // Starts of all decorations share one list in time order, so the period holds between
  // consecutive hops whichever item makes them.
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 2.3, 0.03) << "hop " << i;
}

namespace {

class AisleWalk : public StreetPlayer {
 protected:
  void SetUp() override {}
  // Whether a finger on the arrow sets the aisle walking (the press reaches the arrow).
  bool Walks(eng::SceneObject* arrow) {
    eng::Vec2 p = ScreenPoint(engine, arrow);
    Pointer(eng::PointerPhase::Down, p);
    engine.step(kFrame);
    bool walking = controller().moveBack_Local || controller().moveForward_Local;
    Pointer(eng::PointerPhase::Up, p);
    engine.step(kFrame);
    return walking;
  }
};

}  // namespace

// The cart aisle's own arrows switch off at the ends of the aisle as the street's do: at the
// start only the forward one shows and takes a press, at the far end only the back one.
TEST_F(AisleWalk, TheAislesArrowsSwitchOffAtBothEnds) {
  Load(SeedWhere([](const DrawnVisit& v) { return v.has(1); }));
  RunUntil(17);
  EnterBySign(1);
  SelectionController& c = controller();
  eng::SceneObject* panel = c.gamePlayItem.sceneItems[1].myPanels.get();
  eng::SceneObject* back = panel->find("Section Canvas/Aisle Back");
  eng::SceneObject* forward = panel->find("Section Canvas/Aisle Forward");
  engine.step(kFrame);
  ASSERT_FLOAT_EQ(ViewX(), c.minPoint);
  EXPECT_FALSE(ImageOn(back));
  EXPECT_TRUE(ImageOn(forward));
  EXPECT_FALSE(Walks(back)) << "a switched-off arrow takes no press";
  EXPECT_FLOAT_EQ(ViewX(), c.minPoint);

  HoldArrow(forward, [&] { return ViewX() == c.maxPoint; });
  ASSERT_FLOAT_EQ(ViewX(), c.maxPoint);
  EXPECT_TRUE(ImageOn(back));
  EXPECT_FALSE(ImageOn(forward));
  EXPECT_FALSE(Walks(forward));
  HoldArrow(back, [&] { return ViewX() < c.maxPoint - 1; });
  EXPECT_TRUE(ImageOn(back));
  EXPECT_TRUE(ImageOn(forward));
}

// An input script that presses the one pointer twice in a frame (the forward arrow and a shop
// sign) lets the first press go before the second: the street stops scrolling and the shopper
// walks to the sign's section, as a finger would have to lift between the two.
TEST_F(AisleWalk, AScriptsSecondPressInOneFrameReleasesTheFirst) {
  Load(1);
  RunUntil(17);
  SelectionController& c = controller();
  int s = -1;
  for (int k : c.gamePlayItem.remainingScene)
    if (s < 0 && Sign(k)->activeInHierarchy() && OnScreen(Sign(k))) s = k;
  ASSERT_GE(s, 0) << "no listed section's sign on screen at the entrance";
  eng::InputScript script;
  std::string error;
  ASSERT_TRUE(script.parse(
      "17.5 tap Canvas/Forward Arrow\n17.5 tap Street/Signs/Sign " + std::to_string(s) + "\n", error))
      << error;
  while (engine.time().time < 30 && c.activeSceneIndex != s) {
    script.feed(engine, engine.time().time + kFrame);
    engine.step(kFrame);
  }
  EXPECT_FALSE(c.moveForward) << "the arrow's press was never let go";
  EXPECT_EQ(c.activeSceneIndex, s) << "the sign's section was not entered";
}
