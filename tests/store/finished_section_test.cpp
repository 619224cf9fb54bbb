// Presses on a finished section and presses during a fade, played on the real store: a
// finished section is refused before any walk whichever way it was entered, the street stays
// playable, one switch runs at a time, and a whole visit entered by the shop signs (with
// every ticked icon and sign tapped again) still ends at the coin.
#include "street_player.h"

using namespace storetest;

namespace {

class FinishedSection : public StreetPlayer {
 protected:
  void SetUp() override {
    // A visit that lists the shelf sections 2 and 3.
    static const unsigned long long seed =
        SeedWhere([](const DrawnVisit& v) { return v.has(2) && v.has(3); });
    Load(seed);
  }
  eng::SceneObject* StreetCart() {
    for (auto& ch : controller()._character[controller().randomChar].mainObj->children())
      if (ch->name() == "Cart") return ch.get();
    return nullptr;
  }
  bool SignsTakePresses() {
    for (int s : controller().gamePlayItem.remainingScene)
      if (auto* sign = controller().gamePlayItem.sceneItems[s].myBtn.get(); sign && !sign->enabled())
        return false;
    return true;
  }
};

TEST_F(FinishedSection, TickedIconOfASectionEnteredByItsSignIsRefusedBeforeAnyWalk) {
  SelectionController& c = controller();
  RunUntil(17);
  EnterBySign(2);
  FinishShelfSection(2);
  ASSERT_TRUE(RunUntilTrue([&] { return OnStreet(); }, 10));
  float viewX = ViewX();

  eng::SceneObject* ticked = GridSlotOf(2);
  ASSERT_NE(ticked, nullptr);
  EXPECT_TRUE(ticked->child(0)->activeSelf());
  Tap(ticked);
  RunUntil(engine.time().time + 2);
  EXPECT_EQ(log.count("Already Get All Item"), 1);
  EXPECT_FLOAT_EQ(ViewX(), viewX) << "no walk to a finished section";
  EXPECT_FALSE(FadeShown());
  EXPECT_FALSE(c.isBtnPressed);
  EXPECT_TRUE(c.backArrow->activeSelf());
  EXPECT_TRUE(c.forwardArrow->activeSelf());
  EXPECT_TRUE(c.mainPanelItems.grid->activeSelf());
  EXPECT_TRUE(SignsTakePresses());

  // The street is still playable: the next section goes in by its icon.
  Tap(GridSlotOf(3));
  EXPECT_TRUE(RunUntilTrue([&] { return c.activeSceneIndex == 3; }, 20)) << log.text();
}

TEST_F(FinishedSection, PressesDuringTheFadeBackWaitAndTheCartFillsOnce) {
  SelectionController& c = controller();
  RunUntil(17);
  Tap(GridSlotOf(2));
  ASSERT_TRUE(RunUntilTrue([&] { return c.activeSceneIndex == 2 && !FadeShown(); }, 20));
  std::vector<int> listed = c.gamePlayItem.sceneItems[2].remainingObjs;
  FinishShelfSection(2);
  ASSERT_TRUE(RunUntilTrue([&] { return FadeShown(); }, 3));
  int cartBefore = StreetCart()->childCount();
  // Under the fade the street is back: every half second a press on a listed sign, on an
  // icon and on the arrows, as a child keeps tapping while the screen clears.
  ASSERT_TRUE(RunUntilTrue([&] { return c.activeSceneIndex == 7; }, 3));
  while (FadeShown()) {
    for (eng::SceneObject* target : {Sign(3), GridSlotOf(3), c.forwardArrow.get()})
      if (target && target->activeInHierarchy() && OnScreen(target)) {
        eng::Vec2 p = ScreenPoint(engine, target);
        Pointer(eng::PointerPhase::Down, p);
        engine.step(kFrame);
        Pointer(eng::PointerPhase::Up, p);
      }
    c.ActivateFadder(3);  // a sign's binding, whatever lies over the sign
    RunUntil(engine.time().time + 0.5);
  }
  RunUntil(engine.time().time + 1);
  EXPECT_EQ(c.activeSceneIndex, 7) << "a second switch ran under the fade back";
  EXPECT_FALSE(log.contains("AddItemsInCart: no active")) << log.text();
  EXPECT_EQ(StreetCart()->childCount(), cartBefore + static_cast<int>(listed.size()));
  EXPECT_FALSE(c.isBtnPressed);
  EXPECT_TRUE(SignsTakePresses());
  // Once the fade is over a press is taken again.
  Tap(GridSlotOf(3));
  EXPECT_TRUE(RunUntilTrue([&] { return c.activeSceneIndex == 3; }, 20));
}

class SignVisit : public StreetPlayer {
 protected:
  // A visit of the four shelf sections (1, 2, 3 and 5) alone.
  void SetUp() override { Load(SeedWhere(ShelvesOnly)); }
  static bool ShelvesOnly(const DrawnVisit& v) {
    std::vector<int> s = v.sections;
    std::sort(s.begin(), s.end());
    return s == std::vector<int>{1, 2, 3, 5};
  }
};

TEST_F(SignVisit, EverySectionBySignThenEveryTickedIconAndSignAgainStillReachesTheCoin) {
  SelectionController& c = controller();
  RunUntil(17);
  std::vector<int> listed = c.gamePlayItem.remainingScene;
  ASSERT_TRUE(ShelvesOnly({listed, c.randomChar}));
  std::vector<int> done;
  for (size_t i = 0; i < listed.size(); ++i) {
    int s = listed[i];
    EnterBySign(s);
    FinishShelfSection(s);
    done.push_back(s);
    if (i + 1 == listed.size()) break;
    ASSERT_TRUE(RunUntilTrue([&] { return OnStreet(); }, 10)) << "not back on the street after " << s;
    for (int f : done) {
      eng::SceneObject* icon = GridSlotOf(f);
      ASSERT_NE(icon, nullptr);
      EXPECT_TRUE(icon->child(0)->activeSelf()) << "section " << f << " not ticked";
      Tap(icon);
      RunUntil(engine.time().time + 0.5);
      WalkTo(Sign(f)->transform().position().x);
      Tap(Sign(f));  // hidden since it was entered: the tap finds nothing there
      RunUntil(engine.time().time + 0.5);
      ASSERT_TRUE(OnStreet()) << "the street stopped after a tap on finished section " << f;
      EXPECT_FALSE(c.isBtnPressed);
    }
  }
  ASSERT_TRUE(RunUntilTrue([&] { return AtCounter(); }, 10)) << log.text();
  EXPECT_TRUE(PayAtCounter()) << log.text();
  EXPECT_TRUE(RunUntilTrue([&] { return engine.scenes().activeName() == "0.LoadingScene"; }, 5));
}

}  // namespace
