// The ice-cream station (store section 4) on the real store scene, entered from the street's
// grid and played with presses on screen: the three choice boards in order, the lever's pour
// with its machine sounds, the sprinkle machine, the packing into the box, and the way back to
// the street with section 4 completed.
#include <algorithm>
#include <iostream>
#include <set>
#include <string>

#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "feedback/audio_manager.h"
#include "feedback/idle_hints.h"
#include "feedback/indication_handler.h"
#include "store/store_scene.h"

using namespace storetest;

namespace {

constexpr unsigned long long kSeed = 2;  // this seed's visit lists the ice-cream station
constexpr const char* kStation = "Sections/Section 4/";

class IceCream : public StoreScene {
 protected:
  void SetUp() override { Load(kSeed); }

  void Tap(eng::SceneObject* obj) {
    eng::Vec2 p = ScreenPoint(engine, obj);
    Pointer(eng::PointerPhase::Down, p);
    Pointer(eng::PointerPhase::Up, p);
  }
  void Tap(const std::string& path) { Tap(Find(kStation + path)); }
  void Wait(double seconds) { RunUntil(engine.time().time + seconds); }

  // Walks to the station from the street's grid; returns once the fade has switched to it.
  void Enter() {
    RunUntil(17);
    SelectionController& c = controller();
    const auto& listed = c.gamePlayItem.remainingScene;
    ASSERT_NE(std::find(listed.begin(), listed.end(), 4), listed.end())
        << "seed " << kSeed << " does not list section 4";
    eng::Image* slot = nullptr;
    for (auto& icon : c.mainPanelItems.gridIcon)
      if (icon && icon->gameObject().activeInHierarchy() && icon->sprite && icon->sprite->name() == "4")
        slot = icon.get();
    ASSERT_NE(slot, nullptr);
    Tap(&slot->gameObject());
    while (c.activeSceneIndex != 4 && engine.time().time < 60) engine.step(kFrame);
    ASSERT_EQ(c.activeSceneIndex, 4);
    switched = engine.time().time;
  }

  IcecreamData& data() { return controller().icecreamDetails; }
  SubitemsData& row(int r) { return data().selectionDetails.at(r); }
  eng::SpriteRenderer* Look(eng::SceneObject* obj) { return obj->getComponent<eng::SpriteRenderer>(); }
  bool Armed(eng::SceneObject* obj) { return obj->getComponent<eng::Collider2D>()->enabled(); }
  bool Playing(const std::string& name) {
    for (const Sound& s : AudioManager::instance->sounds)
      if (s.name == name) return s.source && s.source->isPlaying();
    ADD_FAILURE() << "no sound " << name;
    return false;
  }
  // The one indicator shown, or -1.
  int Indicator() {
    int shown = -1;
    const auto& all = IndicationHandler::instance->indications;
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] && all[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
  }
  float ScaleY(eng::SceneObject* obj) { return obj->transform().localScale().y; }
  static void Near(eng::Vec3 a, eng::Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
  }

  double switched = 0;
};

TEST_F(IceCream, CupFlavourPourSprinklesPackingAndBackToTheStreet) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  SelectionController& c = controller();
  IcecreamData& d = data();
  eng::SpriteRenderer* cup = row(0).itemRenderer.get();
  eng::SpriteRenderer* scoop = row(1).itemRenderer.get();
  eng::SpriteRenderer* sprinkles = row(2).itemRenderer.get();
  EXPECT_FALSE(cup->enabled());
  EXPECT_FALSE(Armed(d.leverBtn.get()));
  EXPECT_FALSE(Armed(d.sprinkleMachineBtn.get()));

  // The cup board opens 4.5 s after the switch; the hand points at it 0.7 s later.
  RunUntil(switched + 4.45);
  EXPECT_FALSE(row(0).gridObj->activeSelf());
  EXPECT_EQ(c.gridInd, 0);
  RunUntil(switched + 4.55);
  EXPECT_TRUE(row(0).gridObj->activeSelf());
  EXPECT_EQ(c.gridInd, 1);
  EXPECT_EQ(c.currentActiveGrid, 0);
  Wait(0.6);
  EXPECT_NEAR(ScaleY(row(0).gridObj.get()), 1, 1e-3);
  EXPECT_EQ(Indicator(), -1);
  Wait(0.1);
  EXPECT_EQ(Indicator(), 2);

  // A cup flies up from below and lands in place; the next button shows.
  Tap("Cup Grid/Choice 1");
  EXPECT_EQ(Indicator(), -1);
  EXPECT_TRUE(d.tempCup->activeSelf());
  EXPECT_EQ(Look(d.tempCup.get())->sprite, row(0).itemSprites[1]);
  EXPECT_TRUE(d.nextBtn->activeSelf());
  Wait(0.35);
  EXPECT_FALSE(d.tempCup->activeSelf());
  EXPECT_TRUE(cup->enabled());
  EXPECT_EQ(cup->sprite, row(0).itemSprites[1]);
  // The same cup again does nothing but hide the hand; another one flies in.
  Tap("Cup Grid/Choice 1");
  EXPECT_FALSE(d.tempCup->activeSelf());
  Tap("Cup Grid/Choice 3");
  EXPECT_TRUE(d.tempCup->activeSelf());
  Wait(0.35);
  EXPECT_EQ(cup->sprite, row(0).itemSprites[3]);
  EXPECT_TRUE(d.nextBtn->activeSelf());

  // Next: the cup board folds away, the flavour board opens after it.
  Tap(d.nextBtn.get());
  EXPECT_FALSE(d.nextBtn->activeSelf());
  EXPECT_EQ(c.currentActiveGrid, 1);
  EXPECT_EQ(c.gridInd, 2);
  Wait(0.55);
  EXPECT_FALSE(row(0).gridObj->activeSelf());
  EXPECT_TRUE(row(1).gridObj->activeSelf());
  Wait(0.6);
  EXPECT_NEAR(ScaleY(row(1).gridObj.get()), 1, 1e-3);

  // A flavour arms the lever; a second one while the board folds away replaces it, and the
  // lever stays armed.
  Tap("Flavour Grid/Choice 2");
  EXPECT_TRUE(Armed(d.leverBtn.get()));
  EXPECT_EQ(Indicator(), 3);
  Wait(0.1);
  Tap("Flavour Grid/Choice 0");
  EXPECT_EQ(scoop->sprite, row(1).itemSprites[0]) << "the second flavour replaces the first";
  EXPECT_FALSE(scoop->enabled());
  EXPECT_EQ(Look(d.pouringAnim.get())->sprite, d.pouringSprites[0]);
  EXPECT_TRUE(Armed(d.leverBtn.get()));
  EXPECT_EQ(Indicator(), 3);
  Wait(0.5);
  EXPECT_FALSE(row(1).gridObj->activeSelf());

  // The lever pours: machine sounds on, the stream shows, the scoop grows from 0.5 s to 2.5 s.
  float rest = scoop->transform().localScale().x;
  Tap(d.leverBtn.get());
  double pulled = engine.time().time;
  EXPECT_FALSE(Armed(d.leverBtn.get()));
  EXPECT_TRUE(Playing("iceMachine"));
  EXPECT_TRUE(Playing("IcecreamFilling"));
  EXPECT_TRUE(d.pouringAnim->activeSelf());
  EXPECT_TRUE(scoop->enabled());
  EXPECT_EQ(Indicator(), -1);
  Tap(d.leverBtn.get());  // a second pull is not heard: the collider is off
  Wait(0.35);
  EXPECT_NEAR(d.leverBtn->transform().eulerAngles().z, -90, 0.5);
  EXPECT_NEAR(scoop->transform().localScale().x, rest, 1e-4);
  RunUntil(pulled + 1.5);
  EXPECT_GT(scoop->transform().localScale().x, rest);
  EXPECT_LT(scoop->transform().localScale().x, 1);
  EXPECT_EQ(c.gridInd, 2);
  RunUntil(pulled + 2.55);
  EXPECT_FALSE(Playing("iceMachine"));
  EXPECT_FALSE(Playing("IcecreamFilling"));
  EXPECT_FALSE(d.pouringAnim->activeSelf());
  EXPECT_NEAR(scoop->transform().localScale().x, 1, 1e-4);
  EXPECT_EQ(c.gridInd, 3) << "the end of the pour opens the sprinkle board";
  EXPECT_EQ(c.currentActiveGrid, 2);
  RunUntil(pulled + 3.2);
  EXPECT_NEAR(d.leverBtn->transform().eulerAngles().z, 0, 0.5);
  Near(cup->transform().position(), d.sideTableCup->transform().position(),
       "the cup hopped to the side table");
  RunUntil(pulled + 3.8);
  EXPECT_NEAR(ScaleY(row(2).gridObj.get()), 1, 1e-3);
  EXPECT_EQ(Indicator(), 2);

  // Sprinkles arm the machine; pressing it shakes, sprays and fades the sprinkles in.
  Tap("Sprinkle Grid/Choice 2");
  EXPECT_TRUE(Armed(d.sprinkleMachineBtn.get()));
  EXPECT_EQ(Indicator(), 4);
  EXPECT_FALSE(sprinkles->enabled());
  EXPECT_EQ(sprinkles->sprite, row(2).itemSprites[2]);
  Wait(0.1);
  Tap("Sprinkle Grid/Choice 0");
  EXPECT_EQ(sprinkles->sprite, row(2).itemSprites[0]) << "the second sprinkles replace the first";
  EXPECT_TRUE(Armed(d.sprinkleMachineBtn.get()));
  EXPECT_EQ(Indicator(), 4);
  Wait(0.5);
  Tap(d.sprinkleMachineBtn.get());
  double pressed = engine.time().time;
  EXPECT_FALSE(Armed(d.sprinkleMachineBtn.get()));
  EXPECT_TRUE(d.sprinkleMachineBtn->child(0)->getComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_TRUE(Playing("Sprinkles"));
  EXPECT_TRUE(sprinkles->enabled());
  EXPECT_EQ(Indicator(), -1);
  RunUntil(pressed + 0.45);
  EXPECT_NEAR(sprinkles->color.a, 0, 1e-3);
  RunUntil(pressed + 1.5);
  EXPECT_NEAR(sprinkles->color.a, 0.5, 0.02);
  EXPECT_NEAR(d.sprinkleMachineBtn->transform().localScale().x, 1, 1e-3)
      << "the shake ends on the resting scale";

  // Packing: the box jumps in at 3 s, the lid moves aside, the ice cream goes in, the lid closes.
  eng::SceneObject* box = d.packingBox.get();
  eng::SceneObject* lid = box->child(1);
  RunUntil(pressed + 2.95);
  EXPECT_FALSE(d.packingPanel->activeSelf());
  RunUntil(pressed + 3.05);
  EXPECT_TRUE(d.packingPanel->activeSelf());
  RunUntil(pressed + 4.05);
  Near(box->transform().position(), {0, 0, 0}, "box");
  EXPECT_FALSE(d.packingCup->activeSelf());
  RunUntil(pressed + 4.55);
  Near(lid->transform().position(), {-3, -1, 0}, "lid aside");
  EXPECT_TRUE(d.packingCup->activeSelf());
  EXPECT_FALSE(cup->gameObject().activeSelf()) << "the built ice cream left the table";
  EXPECT_EQ(Look(d.packingCup.get())->sprite, row(0).itemSprites[3]);
  EXPECT_EQ(Look(d.packingCup->child(0))->sprite, row(1).itemSprites[0]);
  EXPECT_EQ(Look(d.packingCup->child(1))->sprite, row(2).itemSprites[0]);
  RunUntil(pressed + 5.55);
  Near(d.packingCup->transform().position(), {0, -0.25f, 0}, "packed cup");
  SceneData& station = c.gamePlayItem.sceneItems[4];
  RunUntil(pressed + 6.45);
  EXPECT_FALSE(station.isCompleted);
  RunUntil(pressed + 6.55);
  Near(lid->transform().position(), {0, 0.45f, 0}, "lid closed");
  EXPECT_TRUE(station.isCompleted);
  std::cout << "[ ice cream ] seed " << kSeed << ": finished " << engine.time().time - 17
            << " s after the sign's press" << std::endl;

  // 2 s later the fade back starts; the street comes back with section 4 ticked.
  RunUntil(pressed + 8.45);
  EXPECT_FALSE(c.fadderImage->gameObject().activeSelf());
  RunUntil(pressed + 8.6);
  EXPECT_TRUE(c.fadderImage->gameObject().activeSelf());
  RunUntil(pressed + 14.7);
  EXPECT_EQ(c.activeSceneIndex, 7);
  EXPECT_FALSE(c.gamePlayItem.sceneItems[4].myPanels->activeSelf());
  EXPECT_FALSE(c.fadderImage->gameObject().activeSelf());
  bool ticked = false;
  for (auto& icon : c.mainPanelItems.gridIcon)
    if (icon && icon->sprite && icon->sprite->name() == "4")
      ticked = icon->gameObject().child(0)->activeSelf();
  EXPECT_TRUE(ticked);
  EXPECT_FALSE(log.contains("has nothing to play yet"));
  EXPECT_FALSE(log.contains("not found")) << log.text();
  EXPECT_FALSE(log.contains("Clicked:")) << log.text();
}

// Presses that come before their step: a flavour board cannot be reached without the next
// button, and an unarmed lever or sprinkle machine does nothing.
TEST_F(IceCream, MachinesWaitForTheirChoice) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  SelectionController& c = controller();
  IcecreamData& d = data();
  RunUntil(switched + 5.2);
  Tap(d.leverBtn.get());
  Tap(d.sprinkleMachineBtn.get());
  Wait(3);
  EXPECT_FALSE(d.pouringAnim->activeSelf());
  EXPECT_FALSE(Playing("iceMachine"));
  EXPECT_FALSE(d.packingPanel->activeSelf());
  EXPECT_EQ(c.gridInd, 1);
  EXPECT_TRUE(row(0).gridObj->activeSelf()) << "only the next button opens the flavour board";
  EXPECT_FALSE(row(1).gridObj->activeSelf());
  EXPECT_FALSE(d.nextBtn->activeSelf());
}

// Every board's buttons call the same method. A fast tap on the cup board as it folds away
// after the next button is no flavour (nothing the child has seen yet), and neither is a tap
// on the flavour board while it unfolds; once it stands open it takes the flavour.
TEST_F(IceCream, AMovingBoardTakesNoChoice) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  IcecreamData& d = data();
  RunUntil(switched + 5.2);
  Tap("Cup Grid/Choice 1");
  Wait(0.35);
  Tap(d.nextBtn.get());
  const eng::Sprite* scoopBefore = row(1).itemRenderer->sprite;
  Wait(0.1);
  auto noFlavour = [&](const char* when) {
    EXPECT_FALSE(Armed(d.leverBtn.get())) << when;
    EXPECT_EQ(row(1).itemRenderer->sprite, scoopBefore) << when;
    EXPECT_NE(Indicator(), 3) << when;
  };
  Tap("Cup Grid/Choice 2");
  noFlavour("a tap on the folding cup board");
  Wait(0.7);
  ASSERT_TRUE(row(1).gridObj->activeSelf());
  Tap("Flavour Grid/Choice 3");
  noFlavour("a tap on the unfolding flavour board");
  EXPECT_EQ(row(0).itemRenderer->sprite, row(0).itemSprites[1]) << "the cup stays as chosen";
  Wait(0.5);
  EXPECT_NEAR(ScaleY(row(1).gridObj.get()), 1, 1e-3);
  Tap("Flavour Grid/Choice 3");
  EXPECT_TRUE(Armed(d.leverBtn.get()));
  EXPECT_EQ(row(1).itemRenderer->sprite, row(1).itemSprites[3]);
  EXPECT_EQ(Indicator(), 3);
}

// Bad calls by name are logged and change nothing.
TEST_F(IceCream, OutOfRangeChoicesAndRowsAreLogged) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  SelectionController& c = controller();
  RunUntil(switched + 5.2);
  c.GridBtnClicked(9);
  EXPECT_TRUE(log.contains("GridBtnClicked: row 0 has no choice 9"));
  EXPECT_FALSE(data().nextBtn->activeSelf());
  c.gridInd = 3;
  c.ActivateGrid();
  EXPECT_TRUE(log.contains("ActivateGrid: every ice-cream row is already open"));
  EXPECT_EQ(c.gridInd, 3);
}

}  // namespace

namespace {

// The hint at the open choice board goes round its choices, as the board's own hand does:
// any cup will do, so no one cup looks like the wanted one; the idle ladder still climbs to
// its glow meanwhile.
TEST_F(IceCream, TheHintGoesRoundTheChoicesNotToTheFirstCup) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  RunUntil(switched + 5.4);  // the cup board stands open, the board's hand shown
  eng::SceneObject* board = Find(std::string(kStation) + "Cup Grid");
  eng::SceneObject* hand = Find(std::string(kStation) + "Hands/Grid Hand/Picture");
  ASSERT_TRUE(hand->activeInHierarchy());
  std::set<std::string> hinted, handOver;
  for (double end = engine.time().time + 14; engine.time().time < end;) {
    engine.step(kFrame);
    if (eng::SceneObject* t = IdleHints::instance->target()) hinted.insert(t->name());
    eng::Vec3 tip = hand->transform().position();
    for (auto& choice : board->children()) {
      eng::Vec3 at = choice->transform().position();
      if (choice->name() != "Board" && std::abs(tip.x - at.x) < 0.4f && tip.y > at.y && tip.y < at.y + 2)
        handOver.insert(choice->name());
    }
  }
  EXPECT_EQ(hinted, (std::set<std::string>{"Choice 0", "Choice 1", "Choice 2", "Choice 3"}));
  EXPECT_EQ(handOver, (std::set<std::string>{"Choice 0", "Choice 1", "Choice 2", "Choice 3"}));
  EXPECT_EQ(IdleHints::instance->stage(), IdleHints::Stage::Glowing) << "going round is not progress";
}

// The sprinkle machine's spray lands on the scoop: no bit falls past the cup's rim to the
// table in front of the cup.
TEST_F(IceCream, SprinklesLandOnTheScoopNotInFrontOfTheCup) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  IcecreamData& d = data();
  RunUntil(switched + 5.3);
  Tap("Cup Grid/Choice 1");
  Wait(0.4);
  Tap(d.nextBtn.get());
  Wait(1.2);
  Tap("Flavour Grid/Choice 2");
  Wait(0.6);
  Tap(d.leverBtn.get());
  Wait(4.6);  // poured, the cup on the side table, the sprinkle board open
  Tap("Sprinkle Grid/Choice 0");
  Wait(0.6);
  ASSERT_TRUE(Armed(d.sprinkleMachineBtn.get()));
  Tap(d.sprinkleMachineBtn.get());
  auto* spray = d.sprinkleMachineBtn->child(0)->getComponent<eng::ParticleSystem>();
  eng::Bounds cup = row(0).itemRenderer->bounds();
  int bits = 0, pastTheRim = 0, besideTheCup = 0;
  for (double end = engine.time().time + 2.5; engine.time().time < end;) {
    engine.step(kFrame);
    for (const eng::Particle& p : spray->particles()) {
      eng::Vec2 w = spray->particleWorldPosition(p);
      ++bits;
      pastTheRim += w.y < cup.max().y;
      besideTheCup += w.x < cup.min().x || w.x > cup.max().x;
    }
  }
  EXPECT_GT(bits, 100);
  EXPECT_EQ(pastTheRim, 0);
  EXPECT_EQ(besideTheCup, 0);
}

}  // namespace
