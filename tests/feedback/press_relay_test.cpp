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
};

TEST_F(PressRelay, MinusOneMeansNoArgumentOnlyForMyButton) {
  press<MyButton>("Button");
  press<MyButton>("NumberButton");
  press<ItemClickCustum>("Item");  // -1 here is an argument like any other
  EXPECT_EQ(receiver->calls, (Calls{"Pressed()", "Picked(3)", "Picked(-1)"}));
}

TEST_F(PressRelay, PressesOnlyReactToTheDown) {
  auto* b = find("Button")->getComponent<MyButton>();
  b->OnPointerDrag();
  b->OnPointerUp();
  EXPECT_TRUE(receiver->calls.empty());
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
