// The conveyor picking game in the fruit section, played on the real store scene: the belt's
// endless loop with new pictures, right picks that follow the finger into the cart, wrong
// presses that wobble, the count down to the win, the done button's way out, and the draw
// between the section's games.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "conveyor/fruit_visits.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "feedback/audio_manager.h"
#include "minigames/conveyor/item_pick_ups.h"
#include "minigames/conveyor/item_picking_manager.h"
#include "minigames/conveyor/pick_progress.h"
#include "minigames/conveyor/random_fruit_level.h"
#include "store/store_scene.h"

using namespace storetest;
using eng::PointerPhase;
using eng::SceneObject;

namespace {

// Paths under the always shown "Sections" (the store's finder skips hidden objects).
const std::string kPanel = "Section 6";
const std::string kGame = kPanel + "/Conveyor";

// A seed whose visit opens the fruit section with the conveyor.
unsigned long long Seed() {
  static const unsigned long long seed = storetest::SeedWhere([](const storetest::DrawnVisit& v) {
    return v.has(6) && RandomlyFuritLvl::GameOf(v.sections, v.shopper, 1) == RandomlyFuritLvl::kConveyor;
  });
  return seed;
}

class Conveyor : public fruittest::FruitVisit {
 protected:
  void SetUp() override {
    ItemPickingManager::isLevelComplete = false;
    Load(Seed());
    RunUntil(17);  // the walk-in, the panel and the grid are over
  }

  // The fruit section entered through the store's fade; its own draw gives the conveyor.
  void EnterWithConveyor() {
    ASSERT_EQ(FruitDraw(), RandomlyFuritLvl::kConveyor) << "seed " << Seed();
    ASSERT_NO_FATAL_FAILURE(EnterFruit());
    ASSERT_TRUE(At(kGame)->activeInHierarchy());
    ASSERT_NE(ItemPickingManager::instance.get(), nullptr);
    entered = engine.time().time;
  }
  double entered = 0;

  SceneObject* At(const std::string& path) {
    SceneObject* o = Find("Sections")->find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  ItemPickingManager& manager() { return *ItemPickingManager::instance; }
  std::vector<SceneObject*> Items() {
    std::vector<SceneObject*> all;
    for (auto& r : manager().itemsMovements.item) all.push_back(r.get());
    return all;
  }
  static const eng::Sprite* Picture(SceneObject* obj) {
    return obj->getComponent<eng::SpriteRenderer>()->sprite;
  }
  std::string Hint() { return Picture(At(kGame + "/Hint Board/Hint"))->name(); }
  std::string Count() { return manager().hintGenerating.TotalCount->text; }
  static bool Armed(SceneObject* obj) { return obj->getComponent<eng::BoxCollider2D>()->enabled(); }
  bool Playing(const std::string& name) {
    for (const Sound& s : AudioManager::instance->sounds)
      if (s.name == name) return s.source && s.source->isPlaying();
    ADD_FAILURE() << "no sound " << name;
    return false;
  }

  // A pressable item well inside the screen whose picture is (or is not) the hint's; waits for
  // the belt to bring one.
  SceneObject* WaitForItem(bool matching) {
    for (double end = engine.time().time + 60; engine.time().time < end; engine.step(kFrame))
      for (SceneObject* item : Items()) {
        float y = item->transform().localPosition().y;
        if (!item->activeInHierarchy() || !Armed(item) || y < -4 || y > 4) continue;
        if ((Picture(item)->name() == Hint()) == matching) return item;
      }
    ADD_FAILURE() << "the belt brought no " << (matching ? "matching" : "other") << " item in 60 s";
    return nullptr;
  }
  // A right pick: press, a drag to `to`, release; then the jump into the cart.
  void Pick(eng::Vec2 to = {900, 200}) {
    SceneObject* item = WaitForItem(true);
    ASSERT_NE(item, nullptr);
    eng::Vec2 at = ScreenPoint(engine, item);
    Pointer(PointerPhase::Down, at);
    Pointer(PointerPhase::Move, to);
    engine.step(kFrame);
    Pointer(PointerPhase::Up, to);
    RunUntil(engine.time().time + 0.6);
  }
};

TEST_F(Conveyor, ItemsLoopUpTheBeltTakingNewPictures) {
  EnterWithConveyor();
  EXPECT_TRUE(Playing("Conveyor belt"));
  EXPECT_FALSE(At(kPanel + "/Section Canvas/List Board")->activeSelf()) << "the list goes 2 s into the game";
  EXPECT_FALSE(At(kPanel + "/Shelf")->activeSelf());
  EXPECT_EQ(Count(), "100");

  std::vector<SceneObject*> items = Items();
  ASSERT_EQ(items.size(), 7u);
  std::vector<float> lastY(7);
  for (int i = 0; i < 7; ++i) lastY[i] = items[i]->transform().localPosition().y;
  std::vector<std::string> drawn;  // the pictures items take at their restarts, in order
  int restarts = 0;
  for (double end = engine.time().time + 12; engine.time().time < end;) {
    engine.step(kFrame);
    for (int i = 0; i < 7; ++i) {
      eng::Transform& t = items[i]->transform();
      float y = t.localPosition().y;
      if (y < lastY[i] - 1) {  // went round
        ++restarts;
        drawn.push_back(Picture(items[i])->name());
        EXPECT_TRUE(items[i]->activeSelf());
        EXPECT_LT(y, -7.9f);
        EXPECT_NEAR(t.localScale().x, 1, 0.01f) << "back at full size at the bottom";
      }
      EXPECT_LE(y, 4.54f + 1e-3f);
      EXPECT_GE(t.localScale().x, 0.6099257f - 1e-3f);
      lastY[i] = y;
    }
  }
  EXPECT_GE(restarts, 7) << "every item restarts about once in 10.5 s";
  for (size_t k = 1; k < drawn.size(); ++k) EXPECT_NE(drawn[k], drawn[k - 1]) << "two draws in a row";

  // In steady running the seven items are 1.5 s (12.53 / 7 units) apart.
  std::vector<float> ys;
  for (SceneObject* item : items) ys.push_back(item->transform().localPosition().y);
  std::sort(ys.begin(), ys.end());
  for (size_t k = 1; k < ys.size(); ++k) EXPECT_NEAR(ys[k] - ys[k - 1], 12.53f / 7, 0.05f);
}

TEST_F(Conveyor, RightPickFollowsTheFingerAndJumpsIntoItsCartSlot) {
  EnterWithConveyor();
  std::string wanted = Hint();
  SceneObject* item = WaitForItem(true);
  ASSERT_NE(item, nullptr);
  auto* pick = item->getComponent<ItemPickUps>();
  eng::Vec3 onBelt = item->transform().localPosition();
  Pointer(PointerPhase::Down, ScreenPoint(engine, item));
  EXPECT_TRUE(log.contains("Same Image Selected"));
  EXPECT_TRUE(Playing("Candy button 3"));
  EXPECT_FALSE(item->getComponent<eng::SpriteRenderer>()->enabled());
  EXPECT_FALSE(Armed(item));
  SceneObject* copy = pick->copy();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->parent(), item->parent()) << "a root of the scene";
  EXPECT_NEAR(copy->transform().position().y, onBelt.y, 1e-3f) << "the item's local position, as a world one";
  engine.step(kFrame);
  EXPECT_EQ(copy->getComponent<eng::BoxCollider2D>(), nullptr);
  EXPECT_EQ(copy->getComponent<ItemPickUps>(), nullptr);

  // The copy sits under the finger, even off the item's collider.
  eng::Vec2 finger{1000, 150};
  Pointer(PointerPhase::Move, finger);
  engine.step(kFrame);
  eng::Vec3 under = eng::Camera::main()->screenToWorldPoint(finger);
  EXPECT_NEAR(copy->transform().position().x, under.x, 1e-3f);
  EXPECT_NEAR(copy->transform().position().y, under.y, 1e-3f);

  // Released far from the cart, it still lands in the slot with its picture.
  Pointer(PointerPhase::Up, finger);
  eng::SpriteRenderer* slot = nullptr;
  for (auto& s : pick->ShoppingCartItems)
    if (s->sprite->name() == wanted) slot = s.get();
  ASSERT_NE(slot, nullptr);
  EXPECT_FALSE(slot->enabled());
  RunUntil(engine.time().time + 0.55);
  EXPECT_TRUE(slot->enabled()) << "the slot lights up";
  EXPECT_EQ(pick->copy(), nullptr) << "the copy is gone";
  EXPECT_EQ(Count(), "87.5");
  EXPECT_NE(Hint(), wanted) << "a shown hint is never drawn again";
  EXPECT_EQ(manager().hintGenerating._hints_Items.size(), 6u);
  EXPECT_TRUE(Playing("Drop Thing in Shopping Cart"));
  RunUntil(engine.time().time + 0.6);
  EXPECT_TRUE(Playing("ItemPick")) << "after the cart's wobble";
  EXPECT_NEAR(At(kGame + "/Cart")->transform().localEulerAngles().z, 0, 1e-3f);
}

TEST_F(Conveyor, WrongPressWobblesOnReleaseAndCountsNothing) {
  EnterWithConveyor();
  SceneObject* item = WaitForItem(false);
  ASSERT_NE(item, nullptr);
  eng::Vec2 at = ScreenPoint(engine, item);
  Pointer(PointerPhase::Down, at);
  EXPECT_TRUE(item->getComponent<eng::SpriteRenderer>()->enabled()) << "a press alone does nothing";
  EXPECT_EQ(item->getComponent<ItemPickUps>()->copy(), nullptr);
  Pointer(PointerPhase::Up, at);
  EXPECT_TRUE(Playing("Wrong Selection"));
  RunUntil(engine.time().time + 0.2);
  EXPECT_GT(std::abs(item->transform().localEulerAngles().z), 1) << "it wobbles";
  RunUntil(engine.time().time + 3);
  EXPECT_NEAR(item->transform().localEulerAngles().z, 0, 1e-3f);
  EXPECT_EQ(Count(), "100");
  EXPECT_FALSE(log.contains("Same Image Selected"));
}

TEST_F(Conveyor, EighthPickWinsAndTheDoneButtonCompletesTheSection) {
  EnterWithConveyor();
  SelectionController& c = controller();
  SceneObject* panel = At(kPanel + "/Conveyor Canvas/Winning Panel");
  for (int k = 1; k <= 8; ++k) {
    EXPECT_FALSE(panel->activeSelf()) << "before pick " << k;
    Pick();
    EXPECT_EQ(Count(),
              std::vector<std::string>({"87.5", "75", "62.5", "50", "37.5", "25", "12.5", "0"})[k - 1]);
  }
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(ItemPickingManager::isLevelComplete);
  EXPECT_TRUE(Playing("SceneCompleted"));
  // No item can be pressed any more, also after going round the belt.
  RunUntil(engine.time().time + 3);
  for (SceneObject* item : Items()) EXPECT_FALSE(Armed(item)) << item->name();
  EXPECT_FALSE(c.gamePlayItem.sceneItems[6].isCompleted);

  SceneObject* done = At(kPanel + "/Conveyor Canvas/Winning Panel/Done Button");
  eng::Vec2 at = ScreenPoint(engine, done);
  Pointer(PointerPhase::Down, at);
  Pointer(PointerPhase::Up, at);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(c.gamePlayItem.sceneItems[6].isCompleted);
  std::cout << "[ conveyor ] seed " << Seed() << ": finished " << engine.time().time - entered + 6.1
            << " s after the sign's press" << std::endl;
  EXPECT_FALSE(ItemPickingManager::isLevelComplete);
  EXPECT_FALSE(Playing("Conveyor belt"));
  std::vector<float> stopped;
  for (SceneObject* item : Items()) stopped.push_back(item->transform().localPosition().y);
  eng::Image* fade = c.fadderImage.get();
  EXPECT_TRUE(fade->gameObject().activeSelf());

  RunUntil(engine.time().time + 2.05);  // covered: back to the street
  EXPECT_EQ(c.activeSceneIndex, 7);
  EXPECT_FALSE(At(kPanel)->activeSelf());
  EXPECT_FALSE(ItemPickingManager::instance->randomlyFuritLvl->item_picking->activeSelf());
  EXPECT_FALSE(ItemPickingManager::instance->randomlyFuritLvl->canvas_obj_item_pick->activeSelf());
  for (size_t i = 0; i < stopped.size(); ++i)
    EXPECT_EQ(Items()[i]->transform().localPosition().y, stopped[i]) << "the belt stopped";
  RunUntil(engine.time().time + 4.1);
  EXPECT_FALSE(fade->gameObject().activeSelf());
  EXPECT_TRUE(c.mainPanelItems.grid->activeSelf());
}

// The belt stays random, yet a wanted picture never stays away: each hint's picture shows on
// the visible belt, pickable, within a few seconds of becoming wanted.
TEST_F(Conveyor, EveryWantedPictureReachesTheVisibleBeltWithinSeconds) {
  EnterWithConveyor();
  auto shown = [this] {
    for (SceneObject* item : Items()) {
      float y = item->transform().position().y;
      if (item->activeInHierarchy() && Armed(item) && item->getComponent<eng::SpriteRenderer>()->enabled() &&
          y > -4.6f && y < 4.3f && Picture(item)->name() == Hint())
        return true;
    }
    return false;
  };
  for (int k = 0; k < 8; ++k) {
    double wanted = engine.time().time;
    while (!shown() && engine.time().time < wanted + 30) engine.step(kFrame);
    EXPECT_LE(engine.time().time - wanted, 5.0) << "hint " << k << ": " << Hint();
    Pick();
  }
  EXPECT_EQ(Count(), "0");
}

// The home button stays over the winning panel. A win left by it (not by the done button)
// must not carry over: the next visit's conveyor plays and can be won again.
TEST_F(Conveyor, WinLeftByHomeLeavesTheNextVisitsBeltPlayable) {
  EnterWithConveyor();
  for (int k = 0; k < 8; ++k) Pick();
  ASSERT_TRUE(At(kPanel + "/Conveyor Canvas/Winning Panel")->activeSelf());
  ASSERT_NO_FATAL_FAILURE(LaterVisitDrawing(RandomlyFuritLvl::kConveyor));
  EnterWithConveyor();
  EXPECT_FALSE(ItemPickingManager::isLevelComplete);
  for (int k = 1; k <= 8; ++k) {
    ASSERT_NO_FATAL_FAILURE(Pick()) << "pick " << k;
    ASSERT_FALSE(HasFailure()) << "pick " << k;
  }
  EXPECT_EQ(Count(), "0");
  EXPECT_TRUE(At(kPanel + "/Conveyor Canvas/Winning Panel")->activeSelf());
}

TEST_F(Conveyor, CountThatIsNoMultipleOfAPickNeverWins) {
  // The scene's start value, before the game reads it.
  At(kPanel + "/Conveyor Canvas/Count Board/Count")->getComponent<eng::Text>()->text = "20";
  EnterWithConveyor();
  Pick();
  Pick();
  EXPECT_EQ(Count(), "-5");
  EXPECT_FALSE(At(kPanel + "/Conveyor Canvas/Winning Panel")->activeSelf());
  EXPECT_FALSE(ItemPickingManager::isLevelComplete);
}

TEST_F(Conveyor, DrawGivesTheListTheConveyorAndThePackingStationOverSeeds) {
  // The fruit section opened in real visits: every draw comes up and shows its own game
  // (the packing station's draw shows the station), exactly one game shows, and the list is
  // built whichever it is (the cash counter bills it).
  std::set<std::string> seen;
  for (unsigned long long seed = 1; seed <= 30 && seen.size() < 3; ++seed) {
    TearDown();
    engine.scenes().loadSceneNow(4);
    Load(seed);
    RunUntil(engine.time().time + 17);
    SelectionController& c = controller();
    const auto& listed = c.gamePlayItem.remainingScene;
    if (std::find(listed.begin(), listed.end(), 6) == listed.end()) continue;
    log.clear();
    c.SwitchScene(6);
    engine.step(kFrame);
    bool conveyor = At(kGame)->activeSelf();
    bool shelf = At(kPanel + "/Shelf")->activeSelf();
    RandomlyFuritLvl* chooser = At(kPanel)->getComponent<RandomlyFuritLvl>();
    bool packing = chooser->weight_counter && chooser->weight_counter->activeSelf();
    EXPECT_EQ(conveyor + shelf + packing, 1) << "seed " << seed;
    EXPECT_EQ(At(kPanel + "/Section Cart")->activeSelf(), shelf) << "seed " << seed;
    EXPECT_FALSE(c.gamePlayItem.sceneItems[6].requireObj.empty()) << "seed " << seed;
    if (conveyor)
      seen.insert("conveyor");
    else if (packing)
      seen.insert("packing");
    else
      seen.insert("list");
  }
  EXPECT_EQ(seen, (std::set<std::string>{"conveyor", "list", "packing"}));
}

TEST(ConveyorDraw, SpreadsEvenlyOverVisits) {
  int counts[3] = {};
  std::vector<int> listed = {0, 1, 2, 3, 4, 5, 6};
  for (int shopper = 0; shopper < 2; ++shopper)
    for (int v = 0; v < 300; ++v) {
      std::next_permutation(listed.begin(), listed.end());
      ++counts[RandomlyFuritLvl::GameOf({listed.begin(), listed.begin() + 4 + v % 3}, shopper, 1)];
    }
  for (int g = 0; g < 3; ++g) {
    EXPECT_GT(counts[g], 150) << "game " << g;
    EXPECT_LT(counts[g], 250) << "game " << g;
  }
}

// The count as pictures: each right pick fills the next place of the row under the count board
// with the fruit just picked, so places filled = picks = (100 - count) / 12.5; a wrong press
// fills none.
TEST_F(Conveyor, TheRowUnderTheCountFillsWithEachPickedFruit) {
  EnterWithConveyor();
  auto* row = At(kPanel + "/Conveyor Canvas/Pick Row")->getComponent<PickProgress>();
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->slots.size(), 8u);
  auto shown = [&] {
    int n = 0;
    for (auto& s : row->slots) n += s->gameObject().activeInHierarchy() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(), 0);
  SceneObject* other = WaitForItem(false);
  ASSERT_NE(other, nullptr);
  eng::Vec2 at = ScreenPoint(engine, other);
  Pointer(PointerPhase::Down, at);
  Pointer(PointerPhase::Up, at);
  RunUntil(engine.time().time + 0.6);
  EXPECT_EQ(shown(), 0) << "a wrong press";

  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE("pick " + std::to_string(k));
    std::string wanted = Hint();
    ASSERT_NO_FATAL_FAILURE(Pick());
    EXPECT_FLOAT_EQ((100 - std::stof(Count())) / 12.5f, static_cast<float>(k));
    EXPECT_EQ(row->filled(), k);
    EXPECT_EQ(shown(), k);
    eng::Image* last = row->slots[k - 1].get();
    ASSERT_TRUE(last->sprite);
    EXPECT_EQ(last->sprite->name(), wanted) << "the picked fruit's picture";
  }
}

}  // namespace
