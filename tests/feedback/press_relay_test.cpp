#include "engine/core/log.h"
#include "feedback/item_click_custom.h"
#include "feedback/my_button.h"
#include "feedback_fixture.h"

using Calls = std::vector<std::string>;

namespace {

class PressRelay : public feedbacktest::Scene {
 protected:
  template <class T>
  void press(const char* path) {
    find(path)->getComponent<T>()->OnPointerDown();
  }
  bool send(eng::PointerPhase phase, float wx, float wy) {
    return engine.dispatchPointer(eng::PointerEvent{phase, {640 + wx * 72, 360 - wy * 72}, 0});
  }
};

TEST_F(PressRelay, MinusOneMeansNoArgumentOnlyForMyButton) {
  press<MyButton>("Button");
  press<MyButton>("NumberButton");
  press<ItemClickCustum>("Item");  // -1 here is an argument like any other
  EXPECT_EQ(receiver->calls, (Calls{"Pressed()", "Picked(3)", "Picked(-1)"}));
}

// Real pointer gestures through the engine to the relays' colliders: the call comes at the
// finger's down and only then; a finger that lands beside the relay and slides onto it, or
// lifts on it, presses nothing.
TEST_F(PressRelay, PressesOnlyReactToTheDown) {
  struct Case {
    const char* path;
    float x, y;  // world position of the relay (72 reference pixels a unit, origin mid-screen)
    const char* call;
  };
  for (const Case& c : {Case{"Button", -4, 2, "Pressed()"}, Case{"Item", 4, 2, "Picked(-1)"}}) {
    SCOPED_TRACE(c.path);
    receiver->calls.clear();
    engine.step(1 / 60.f);
    ASSERT_TRUE(send(eng::PointerPhase::Down, c.x, c.y));
    EXPECT_EQ(receiver->calls, (Calls{c.call}));
    send(eng::PointerPhase::Move, c.x + 0.2f, c.y);
    send(eng::PointerPhase::Up, c.x + 0.2f, c.y);
    seconds(0.3f);
    EXPECT_EQ(receiver->calls, (Calls{c.call})) << "a drag or a release pressed again";

    receiver->calls.clear();
    send(eng::PointerPhase::Down, c.x + 2, c.y);
    send(eng::PointerPhase::Move, c.x, c.y);
    send(eng::PointerPhase::Up, c.x, c.y);
    seconds(0.3f);
    EXPECT_TRUE(receiver->calls.empty()) << "a finger slid onto the relay pressed it";
  }
}

TEST_F(PressRelay, MissingTargetOrMethodIsLoggedAndNothingElseHappens) {
  eng::LogCapture log;
  press<ItemClickCustum>("Loose");
  EXPECT_TRUE(log.contains("Loose: press relay has no target object for \"Picked\""));
  log.clear();
  press<MyButton>("Wrong");
  EXPECT_FALSE(log.text().empty());  // the engine's own message for an unknown method
  EXPECT_TRUE(receiver->calls.empty());
}

// A relay's method is checked when its scene loads, not first when a child taps it: every
// relay without a receiver is named then, hidden ones too, and the sound ones are not.
TEST(PressRelayLoad, EveryRelayWithoutAReceiverIsNamedAtLoad) {
  eng::Engine engine;
  eng::InstallTween(engine);
  eng::InstallPhysics(engine);
  RegisterFeedbackTweens(engine.types());
  engine.types().add<feedbacktest::Receiver>("Receiver");
  eng::LogCapture log;
  std::string error;
  ASSERT_TRUE(engine.scenes().loadSceneFile(std::string(SUPERMARKET_TEST_FIXTURES) + "/feedback/press.json",
                                            "Press", 0, &error))
      << error;
  EXPECT_EQ(log.text(),
            "error: Loose: press relay has no target object for \"Picked\"\n"
            "error: Wrong: press relay's method \"NoSuchMethod\" has no receiver on Receiver\n"
            "error: Shelf/Hidden: press relay's method \"Picked2\" has no receiver on Receiver\n");
}

TEST_F(PressRelay, PulseSetsUnitScaleAfterAFifthOfASecondNotTheEarlierScale) {
  eng::SceneObject* item = find("Item");
  press<ItemClickCustum>("Item");
  EXPECT_EQ(item->transform().localScale(), (eng::Vec3{1.1f, 1.1f, 1}));
  seconds(0.15f);
  EXPECT_EQ(item->transform().localScale(), (eng::Vec3{1.1f, 1.1f, 1}));
  press<ItemClickCustum>("Item");  // a second pulse overlaps the first
  seconds(0.05f);
  EXPECT_EQ(item->transform().localScale(), (eng::Vec3{1, 1, 1}));  // the first one ends: unit scale
  item->transform().setLocalScale({0.5f, 0.5f, 1});
  seconds(0.2f);  // the second one ends too, again at unit scale
  EXPECT_EQ(item->transform().localScale(), (eng::Vec3{1, 1, 1}));
}

TEST_F(PressRelay, NoPulseWithoutCanScale) {
  auto* relay = find("Item")->getComponent<ItemClickCustum>();
  relay->canScale = false;
  relay->OnPointerDown();
  EXPECT_EQ(find("Item")->transform().localScale(), (eng::Vec3{0.8f, 0.8f, 1}));
  EXPECT_EQ(receiver->calls, (Calls{"Picked(-1)"}));
}

}  // namespace
