// A tap during the walk-in hurries it to its end, and one during the board turns it into the
// grid: the street ends up as the unhurried walk-in leaves it, only sooner.
#include "store_scene.h"

using namespace storetest;

namespace {

// What the walk-in leaves behind, seen from the outside.
struct StreetAfterWalkIn {
  bool doorOpened, boardShown, gridShown, arrows, signsOn;
  float viewX, shopperY, shopperScale;
  size_t sections;
};

class WalkInHurry : public StoreScene {
 protected:
  void Tap(eng::Vec2 p) {
    Pointer(eng::PointerPhase::Down, p);
    engine.step(kFrame);
    Pointer(eng::PointerPhase::Up, p);
    engine.step(kFrame);
  }
  StreetAfterWalkIn Look() {
    SelectionController& c = controller();
    eng::SceneObject* shopper = c._character.at(c.randomChar).mainObj.get();
    bool signs = true;
    for (const SceneData& s : c.gamePlayItem.sceneItems)
      if (s.myBtn) signs = signs && s.myBtn->enabled();
    return {log.contains("Door Click : 0"),
            c.mainPanelItems.mainPanel->activeSelf(),
            c.mainPanelItems.grid->activeSelf(),
            c.backArrow->activeSelf() && c.forwardArrow->activeSelf(),
            signs,
            ViewX(),
            shopper->transform().localPosition().y,
            shopper->transform().localScale().x,
            c.gamePlayItem.remainingScene.size()};
  }
};

TEST_F(WalkInHurry, ATapMidWalkShowsTheBoardAndASecondTheGrid) {
  SelectionController& c = controller();
  RunUntil(3);  // the view is still panning to the entrance
  ASSERT_GT(ViewX(), c.minPoint);
  Tap({640, 360});
  StreetAfterWalkIn board = Look();
  EXPECT_TRUE(board.doorOpened);
  EXPECT_TRUE(board.boardShown);
  EXPECT_FALSE(board.gridShown);
  EXPECT_TRUE(board.arrows);
  EXPECT_FALSE(board.signsOn) << "the signs wait for the grid";
  EXPECT_FLOAT_EQ(board.viewX, c.minPoint);
  EXPECT_NEAR(board.shopperY, -1.4f, 1e-4);
  EXPECT_NEAR(board.shopperScale, 1.0f, 1e-4);
  EXPECT_GE(board.sections, 4u);
  EXPECT_LE(board.sections, 6u);

  Tap({640, 360});
  StreetAfterWalkIn street = Look();
  EXPECT_LT(engine.time().time, 3.2);
  EXPECT_FALSE(street.boardShown);
  EXPECT_TRUE(street.gridShown);
  EXPECT_TRUE(street.signsOn);
  EXPECT_EQ(street.sections, board.sections) << "the board's sections are the grid's";
  EXPECT_EQ(log.count("Door Click : 0"), 1);

  // The unhurried walk-in of another store ends in the same street, 13 s later.
  TearDown();
  engine.scenes().loadSceneNow(4);
  Load(1);
  RunUntil(engine.time().time + 16.1);
  StreetAfterWalkIn slow = Look();
  EXPECT_EQ(slow.gridShown, street.gridShown);
  EXPECT_EQ(slow.boardShown, street.boardShown);
  EXPECT_EQ(slow.arrows, street.arrows);
  EXPECT_EQ(slow.signsOn, street.signsOn);
  EXPECT_FLOAT_EQ(slow.viewX, street.viewX);
  EXPECT_FLOAT_EQ(slow.shopperY, street.shopperY);
  EXPECT_FLOAT_EQ(slow.shopperScale, street.shopperScale);
}

// Each step of the walk-in can be cut short: during the pan, the wait at the door, the walk
// through it and the breath after it.
TEST_F(WalkInHurry, ATapAtAnyStepReachesTheBoard) {
  for (double at : {0.5, 10.5, 12.0, 12.7}) {
    TearDown();
    engine.scenes().loadSceneNow(4);
    Load(1);
    double t0 = engine.time().time;
    RunUntil(t0 + at);
    ASSERT_FALSE(controller().mainPanelItems.mainPanel->activeSelf()) << at;
    Tap({640, 360});
    StreetAfterWalkIn board = Look();
    EXPECT_TRUE(board.boardShown) << at;
    EXPECT_NEAR(board.shopperY, -1.4f, 1e-4) << at;
    EXPECT_NEAR(board.shopperScale, 1.0f, 1e-4) << at;
    EXPECT_EQ(log.count("Door Click : 0"), 1) << at;
    // The board then goes by itself after its 3 s, as it does unhurried.
    RunUntil(engine.time().time + 3.05);
    EXPECT_TRUE(Look().gridShown) << at;
    EXPECT_TRUE(Look().signsOn) << at;
    log.clear();
  }
}

// A press that a button takes (the home button here; a banner likewise) is that button's
// only: the walk-in goes on at its own pace.
TEST_F(WalkInHurry, APressTakenByAButtonHurriesNothing) {
  SelectionController& c = controller();
  RunUntil(3);
  eng::Vec2 home = ScreenPoint(engine, c.homeButton.get());
  Pointer(eng::PointerPhase::Down, home);
  engine.step(kFrame);
  Pointer(eng::PointerPhase::Move, {640, 360});  // slides off, so the button does not fire
  Pointer(eng::PointerPhase::Up, {640, 360});
  engine.step(kFrame);
  EXPECT_FALSE(log.contains("Walk-in hurried by a tap"));
  EXPECT_FALSE(Look().boardShown);
  EXPECT_GT(ViewX(), c.minPoint) << "the view still pans to the entrance";
  EXPECT_EQ(engine.scenes().activeName(), "Store");
}

// A child who does not tap waits out the whole walk-in; 3 s in, a hand invites the tap that
// hurries it, and the tap sends it away with the walk-in.
TEST_F(WalkInHurry, AHandInvitesTheTapThreeSecondsIntoAnUntappedWalkIn) {
  eng::SceneObject* hand = Find("Hint Canvas")->find("Idle Hand");  // hidden: found through its canvas
  ASSERT_NE(hand, nullptr);
  RunUntil(2.9);
  EXPECT_FALSE(hand->activeSelf()) << "too soon";
  RunUntil(3.1);
  ASSERT_TRUE(hand->activeSelf());
  // It points at the middle of the street, over the walk-in.
  const eng::Vec2 spot = ScreenPoint(engine, Find("Hint Canvas/Walk-in Tap Spot"));
  EXPECT_NEAR(ScreenPoint(engine, hand).x, spot.x, 80);
  EXPECT_NEAR(ScreenPoint(engine, hand).y, spot.y, 160);
  RunUntil(6);
  EXPECT_TRUE(hand->activeSelf()) << "it keeps inviting while the walk-in goes on";

  Tap(spot);
  EXPECT_TRUE(controller().mainPanelItems.mainPanel->activeSelf()) << "the tap hurried the walk-in";
  EXPECT_FALSE(hand->activeSelf());
}

}  // namespace
