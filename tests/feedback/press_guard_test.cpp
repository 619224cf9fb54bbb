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

}  // namespace
