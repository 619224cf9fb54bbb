// The UI guard of the press relays, with the real UI system's selection.
#include "feedback/press_guard.h"

#include "engine/render/install.h"
#include "engine/ui/event_system.h"
#include "engine/ui/install.h"
#include "feedback/item_click_custom.h"
#include "feedback/my_button.h"
#include "feedback_fixture.h"

namespace {

class PressGuard : public feedbacktest::Scene {
 protected:
  void SetUp() override {
    eng::InstallRenderWithoutDevice(engine);
    eng::InstallUI(engine);
    Scene::SetUp();
  }
};

TEST_F(PressGuard, APressWhileAUIElementIsSelectedDoesNothingOnEitherRelay) {
  EXPECT_FALSE(PressBlockedByUI());
  eng::EventSystem::SetSelectedObject(find("Receiver"));  // as after a UI button was tapped
  EXPECT_TRUE(PressBlockedByUI());
  find("Button")->getComponent<MyButton>()->OnPointerDown();
  find("Item")->getComponent<ItemClickCustum>()->OnPointerDown();
  EXPECT_TRUE(receiver->calls.empty());
  EXPECT_EQ(find("Item")->transform().localScale(), (eng::Vec3{0.8f, 0.8f, 1}));  // no pulse either
  eng::EventSystem::SetSelectedObject(nullptr);
  find("Button")->getComponent<MyButton>()->OnPointerDown();
  EXPECT_EQ(receiver->calls, std::vector<std::string>{"Pressed()"});
}

// The guard asks the UI system what its own raycast of the press found. A finger the UI does
// not follow still reaches the world's colliders; on a UI panel its press is not the world's.
TEST_F(PressGuard, APressThatCameDownOnTheUIIsNotTheWorldsWhicheverFinger) {
  std::string error;
  ASSERT_TRUE(engine.scenes().loadSceneFile(
      std::string(SUPERMARKET_TEST_FIXTURES) + "/feedback/press_under_ui.json", "Under UI", 0, &error))
      << error;
  receiver = find("Receiver")->getComponent<feedbacktest::Receiver>();
  auto press = [this](eng::Vec2 at, int finger) {
    engine.dispatchPointer(eng::PointerEvent{eng::PointerPhase::Down, at, finger});
    engine.dispatchPointer(eng::PointerEvent{eng::PointerPhase::Up, at, finger});
  };
  const eng::Vec2 underThePanel{640, 576}, button{640 - 4 * 72, 360 - 2 * 72};
  engine.step(0.02f);  // the new scene's components are live
  press(underThePanel, 1);
  EXPECT_TRUE(receiver->calls.empty()) << "the second finger's press on the panel reached the world button";
  press(underThePanel, 0);
  EXPECT_TRUE(receiver->calls.empty()) << "the first finger's press is the UI's";
  press(button, 1);
  press(button, 0);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Pressed()", "Pressed()"})) << "beside the panel";
}

}  // namespace
