// The age dialog's privacy and terms links on the real scenes: the parental gate they open
// is drawn over the dialog and takes the hold; the dialog stays where it was.
#include "app/parental_gate.h"
#include "app_test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace {

class ConsentGate : public GameRun {
 protected:
  void SetUp() override {
    // The facade comes with the splash and stays; the dialog is shown over the menu here so
    // the splash's own switch to the menu does not cut the hold short.
    Start(0);
    ASSERT_TRUE(RunUntilScene("MainMenu", 10));
    Frames(2);
    dialog = Find("AdsManager/ConsentDialogue");
    ASSERT_NE(dialog, nullptr);
    dialog->setActive(true);  // as with userConsent ShowConsent
    Frames(1);
    log.clear();
  }
  bool InGate(eng::Graphic* g) {
    for (eng::SceneObject* o = g ? &g->gameObject() : nullptr; o; o = o->parent())
      if (o->name() == ParentalGate::kObjectName) return true;
    return false;
  }
  eng::SceneObject* dialog = nullptr;
};

TEST_F(ConsentGate, TheGateOpenedByTheDialogIsOnTopAndTakesTheHold) {
  for (const char* link : {"Panel/Privacy", "Panel/Terms"}) {
    SCOPED_TRACE(link);
    Tap("AdsManager/ConsentDialogue/" + std::string(link));
    ASSERT_TRUE(ParentalGate::Current()->asking()) << log.text();
    eng::Vec2 hold = CenterOf("ParentalGate/Panel/Board/Hold");
    EXPECT_TRUE(InGate(eng::UISystem::Get()->raycast(hold))) << "the dialog covers the gate";
    EXPECT_TRUE(InGate(eng::UISystem::Get()->raycast({640, 360})));
    Press(hold);
    Seconds(3.1);
    Release(hold);
    EXPECT_EQ(log.count("OpenURL: "), 1);
    EXPECT_TRUE(dialog->activeInHierarchy()) << "the dialog waits for its answer";
    log.clear();
  }
}

}  // namespace
