// Home in the store asks to be sure: one tap only makes it pulse, a second within 2 s (or a
// press held for a second) leaves for the menu through the loading screen.
#include "store/confirm_button.h"
#include "store_scene.h"

using namespace storetest;

namespace {

class HomeConfirm : public StoreScene {
 protected:
  void SetUp() override {
    StoreScene::SetUp();
    RunUntil(17);  // past the walk-in and the board: the street
    home = Find("Canvas/Home Button");
    ASSERT_TRUE(home && home->activeInHierarchy());
    at = ScreenPoint(engine, home);
  }
  void Down() {
    Pointer(eng::PointerPhase::Down, at);
    engine.step(kFrame);
  }
  void Up() {
    Pointer(eng::PointerPhase::Up, at);
    engine.step(kFrame);
  }
  void Tap() {
    Down();
    Up();
  }
  bool Left() { return engine.scenes().activeName() == "0.LoadingScene"; }
  void RunFor(double s) {
    for (double end = engine.time().time + s; !Left() && engine.time().time < end;) engine.step(kFrame);
  }
  eng::SceneObject* home = nullptr;
  eng::Vec2 at;
};

TEST_F(HomeConfirm, OneTapPulsesAndASecondWithinTwoSecondsLeaves) {
  Tap();
  RunFor(1);
  EXPECT_FALSE(Left()) << "one tap must not end the visit";
  EXPECT_TRUE(log.contains("Home Button waits for a second tap"));
  EXPECT_NE(home->transform().localScale().x, 1.0f) << "the button pulses while it waits";
  Tap();
  RunFor(0.5);
  EXPECT_TRUE(Left());
}

TEST_F(HomeConfirm, ASecondTapAfterTheWaitOnlyStartsWaitingAgain) {
  Tap();
  RunFor(2.2);
  EXPECT_FLOAT_EQ(home->transform().localScale().x, 1.0f) << "the pulse ends with the wait";
  Tap();
  RunFor(1);
  EXPECT_FALSE(Left());
  EXPECT_EQ(log.count("Home Button waits for a second tap"), 2);
  Tap();
  RunFor(0.5);
  EXPECT_TRUE(Left());
}

TEST_F(HomeConfirm, APressHeldForASecondLeavesWithoutASecondTap) {
  Down();
  RunFor(0.5);
  EXPECT_FALSE(Left());
  RunFor(0.6);
  EXPECT_TRUE(Left());
}

}  // namespace
