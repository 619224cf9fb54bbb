// A section visit on the real store scene, played with presses on screen: the walk from the
// grid, the fade and the switch, the list, right, wrong and damaged taps, the way back with
// the tick and the street's cart; the refusals, the ad counter and the short list draw.
#include <algorithm>
#include <set>

#include "app/loading_screen.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "store/store_scene.h"

using namespace storetest;

namespace {

class SectionVisit : public StoreScene {
 protected:
  void SetUp() override {
    LoadingScreen::adCounter = 1;
    // A visit with the dairy (2) in the grid's first slot, sections 3 and 5 listed and 1 not.
    static const unsigned long long seed = SeedWhere([](const DrawnVisit& v) {
      return !v.sections.empty() && v.sections[0] == 2 && v.has(3) && v.has(5) && !v.has(1);
    });
    Load(seed);
  }
  void Tap(eng::SceneObject* obj) {
    eng::Vec2 p = ScreenPoint(engine, obj);
    Pointer(eng::PointerPhase::Down, p);
    Pointer(eng::PointerPhase::Up, p);
  }
  SceneData& Dairy() { return controller().gamePlayItem.sceneItems[2]; }
  bool FadeShown() { return controller().fadderImage->gameObject().activeSelf(); }
  // Taps the grid's first slot once the grid is up and runs until the dairy's list is built.
  double EnterDairy() {
    RunUntil(17);
    Tap(Find("Canvas/Section Grid/Slot 0"));
    double start = engine.time().time;
    while (!FadeShown()) engine.step(kFrame);
    walkSeconds = engine.time().time - start;
    fadeStart = engine.time().time;
    RunUntil(fadeStart + 1.95);
    EXPECT_NE(controller().activeSceneIndex, 2) << "switched before the screen was covered";
    RunUntil(fadeStart + 2.05);
    return fadeStart;
  }
  double walkSeconds = 0, fadeStart = 0;
};

TEST_F(SectionVisit, WalkFadeListTapsAndTheWayBack) {
  SelectionController& c = controller();
  float streetX = c.gamePlayItem.sceneItems[2].myBtn->transform().position().x;
  float fromX = c.minPoint;
  EnterDairy();
  // The walk ran at 6 units per second; the switch came 2 s into the fade.
  EXPECT_NEAR(walkSeconds, std::abs(streetX - fromX) / 6.0, 0.05);
  EXPECT_EQ(c.activeSceneIndex, 2);
  EXPECT_FLOAT_EQ(c.cameraCurrentPos, streetX);
  EXPECT_FLOAT_EQ(ViewX(), 0);
  SceneData& s = Dairy();
  ASSERT_GE(s.remainingObjs.size(), 2u);
  ASSERT_LE(s.remainingObjs.size(), 4u);
  EXPECT_EQ(std::set<int>(s.remainingObjs.begin(), s.remainingObjs.end()).size(), s.remainingObjs.size());
  EXPECT_EQ(s.requireObj, s.remainingObjs);
  for (size_t k = 0; k < s.remainingObjs.size(); ++k)
    EXPECT_EQ(s.gridItems[k]->sprite,
              s.sceneItems[s.remainingObjs[k]]->getComponent<eng::SpriteRenderer>()->sprite);
  RunUntil(fadeStart + 6.1);
  EXPECT_FALSE(FadeShown());

  // A wrong tap: the red cross pops at the item, nothing leaves the list.
  int wrong = 0;
  while (std::find(s.remainingObjs.begin(), s.remainingObjs.end(), wrong) != s.remainingObjs.end()) ++wrong;
  std::vector<int> before = s.remainingObjs;
  Tap(s.sceneItems[wrong].get());
  RunUntil(engine.time().time + 0.6);
  EXPECT_TRUE(log.contains("Not Require"));
  EXPECT_EQ(s.remainingObjs, before);
  EXPECT_NEAR(c.wrongIcon->transform().localScale().x, 1, 1e-3);
  EXPECT_NEAR(c.wrongIcon->transform().position().x, s.sceneItems[wrong]->transform().position().x, 1e-3);
  RunUntil(engine.time().time + 1);
  EXPECT_NEAR(c.wrongIcon->transform().localScale().x, 0, 1e-3);

  // A damaged item falls 5 units in 0.5 s and is gone; the list is untouched.
  eng::SceneObject* damaged = s.demageItems[0].get();
  float y = damaged->transform().position().y;
  Tap(damaged);
  RunUntil(engine.time().time + 0.45);
  EXPECT_TRUE(damaged->activeSelf());
  RunUntil(engine.time().time + 0.1);
  EXPECT_FALSE(damaged->activeSelf());
  EXPECT_NEAR(damaged->transform().position().y, y - 5, 1e-3);
  EXPECT_EQ(s.remainingObjs, before);

  // Right taps: each ticks its picture, which moves to the end of the list, and hops into the cart.
  eng::SceneObject* point = s.cartObj->find("ItemPoint");
  for (size_t k = 0; k < before.size(); ++k) {
    eng::SceneObject* item = s.sceneItems[before[k]].get();
    Tap(item);
    EXPECT_EQ(log.count("Require Item Clicked"), static_cast<int>(k + 1));
    EXPECT_FALSE(item->getComponent<eng::Collider2D>()->enabled());
    EXPECT_EQ(item->parent(), point);
    eng::Image* slot = s.gridItems[k].get();
    EXPECT_TRUE(slot->gameObject().child(0)->activeSelf());
    EXPECT_EQ(slot->gameObject().siblingIndex(), slot->gameObject().parent()->childCount() - 1);
    if (k + 1 < before.size()) RunUntil(engine.time().time + 1.1);
  }
  // The list closes when the last item lands, not when it is tapped.
  RunUntil(engine.time().time + 0.9);
  EXPECT_TRUE(s.gridObj->activeInHierarchy());
  RunUntil(engine.time().time + 0.15);
  EXPECT_TRUE(s.isCompleted);
  EXPECT_FALSE(s.gridObj->activeSelf());
  EXPECT_FALSE(s.gridObj->parent()->activeSelf());
  auto* landed = s.sceneItems[before.back()]->getComponent<eng::SpriteRenderer>();
  EXPECT_EQ(landed->sortingOrder, 4);
  EXPECT_EQ(landed->maskInteraction, eng::SpriteMaskInteraction::VisibleInsideMask);
  RunUntil(engine.time().time + 0.9);
  EXPECT_FALSE(FadeShown());
  RunUntil(engine.time().time + 0.2);
  EXPECT_TRUE(FadeShown()) << "the fade back starts 1 s after the landing";

  // Back on the street at the saved view, the dairy ticked and moved to the end of the grid,
  // and its items dropped into the street's cart (a 0.3 s drop at the end of the fade).
  RunUntil(engine.time().time + 6.4);
  EXPECT_EQ(c.activeSceneIndex, 7);
  EXPECT_FLOAT_EQ(ViewX(), streetX);
  EXPECT_FALSE(c.switchSceneInProgree);
  eng::SceneObject* dairySlot = Find("Canvas/Section Grid/Slot 0");
  EXPECT_TRUE(dairySlot->child(0)->activeSelf());
  // Its tick has flown into its place in the strip and takes presses again.
  eng::SceneObject* tick = dairySlot->child(0);
  EXPECT_NEAR(tick->transform().localScale().x, 1, 1e-3);
  EXPECT_NEAR(tick->getComponent<eng::RectTransform>()->anchoredPosition.y, 14, 1e-3);
  EXPECT_TRUE(tick->getComponent<eng::Image>()->raycastTarget);
  EXPECT_GT(dairySlot->siblingIndex(), 0);
  EXPECT_EQ(dairySlot->siblingIndex(), dairySlot->parent()->childCount() - 1);
  eng::SceneObject* cart = nullptr;
  for (auto& ch : c._character[c.randomChar].mainObj->children())
    if (ch->name() == "Cart") cart = ch.get();
  ASSERT_NE(cart, nullptr);
  ASSERT_EQ(cart->childCount(), 3 + static_cast<int>(before.size()));
  for (size_t k = 0; k < before.size(); ++k) {
    eng::SceneObject* copy = cart->child(3 + static_cast<int>(k));
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_NEAR(copy->transform().localPosition().y, 0, 1e-3);
    EXPECT_EQ(copy->getComponentInChildren<eng::SpriteRenderer>()->sprite,
              s.sceneItems[before[k]]->getComponent<eng::SpriteRenderer>()->sprite);
  }
}

TEST_F(SectionVisit, RefusalsAndTheAdCounter) {
  SelectionController& c = controller();
  RunUntil(17);
  // Section 1 is not on this visit's list; a completed section cannot be entered again.
  c.ActivateFadder(1);
  EXPECT_EQ(log.count("Wrong Scene : Not Require"), 1);
  c.gamePlayItem.sceneItems[3].isCompleted = true;
  c.ActivateFadder(3);
  EXPECT_EQ(log.count("Already Get All Item"), 1);
  engine.step(kFrame);
  EXPECT_FALSE(FadeShown());
  EXPECT_EQ(c.recenetVisitScene, -1);

  // Entering and leaving both count: the first and third fade ask for an interstitial.
  const char* ask = "Interstitial skipped";
  c.ActivateFadder(2);
  RunUntil(engine.time().time + 2.05);
  EXPECT_EQ(log.count(ask), 1);
  RunUntil(engine.time().time + 4);
  c.ActivateFadder(kStreetSection);
  RunUntil(engine.time().time + 2.05);
  EXPECT_EQ(log.count(ask), 1);
  RunUntil(engine.time().time + 4);
  c.ActivateFadder(5);
  RunUntil(engine.time().time + 2.05);
  EXPECT_EQ(log.count(ask), 2);
  EXPECT_EQ(LoadingScreen::adCounter, 4);
}

TEST_F(SectionVisit, ShortSectionListsWhatItHasAndNamesItself) {
  SelectionController& c = controller();
  RunUntil(17);
  Dairy().sceneItems.resize(1);
  c.ActivateFadder(2);
  RunUntil(engine.time().time + 2.05);
  EXPECT_TRUE(log.contains("Section 2 has too few items for its list"));
  EXPECT_EQ(Dairy().remainingObjs, std::vector<int>{0});
}

}  // namespace
