// The fruit section's packing station on the real store scene: the wrapping machine's bag
// dragged onto the scale, fruit dropped into it counting up to three times its weight, the
// over-weight drop thrown back, the label printed and flown onto the bag, three levels and
// the done button's way back out of the section.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "conveyor/fruit_visits.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "feedback/audio_manager.h"
#include "minigames/conveyor/random_fruit_level.h"
#include "minigames/packing/fruit_drag.h"
#include "minigames/packing/weight_counter_controller.h"
#include "minigames/packing/weight_counter_static_class.h"
#include "minigames/packing/weight_gauge.h"
#include "minigames/packing/wrapper_drag.h"
#include "store/hint_targets.h"
#include "store/store_scene.h"

using namespace storetest;
using eng::PointerPhase;
using eng::SceneObject;
using Static = WeightCounterStaticClass;

namespace {

const std::string kStation = "Section 6/Packing Station/";
const std::string kMachine = kStation + "weight machine/";

// A seed whose visit opens the fruit section with the packing station.
unsigned long long Seed() {
  static const unsigned long long seed = storetest::SeedWhere([](const storetest::DrawnVisit& v) {
    return v.has(6) && RandomlyFuritLvl::GameOf(v.sections, v.shopper, 1) == RandomlyFuritLvl::kPacking;
  });
  return seed;
}

class Packing : public fruittest::FruitVisit {
 protected:
  void SetUp() override {
    // The station's flags outlive scenes, as in a run; each test starts a fresh process's values.
    Static::ResetFlags();
    Static::total_Lvl = 2;
    Load(Seed());
    RunUntil(17);
  }

  // The fruit section entered through the store's fade; its own draw gives the station.
  void Enter() {
    ASSERT_EQ(FruitDraw(), RandomlyFuritLvl::kPacking) << "this visit's fruit section draws another game";
    ASSERT_NO_FATAL_FAILURE(EnterFruit());
    ASSERT_TRUE(At("Section 6/Packing Station")->activeInHierarchy());
    ASSERT_TRUE(At("Section 6/Packing Canvas")->activeInHierarchy());
    ASSERT_NE(WeightCounterController::instance.get(), nullptr);
    RunUntil(engine.time().time + 1.3);  // the display fruit have dropped in
  }

  SceneObject* At(const std::string& path) {
    SceneObject* o = Find("Sections")->find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  WeightCounterController& hub() { return *WeightCounterController::instance; }
  std::string Current() { return hub().weightChecking.currentWeightText->text; }
  std::string Target() { return hub().weightChecking.totalWeightText->text; }
  int Weight() { return Static::item_Weight[Static::cur_sel_Item]; }
  SceneObject* Bag() { return hub().wrapperGenerator.wraperObjectOnWeightMachine.get(); }
  SceneObject* Pack() { return hub().wrapperGenerator.plasticPack.get(); }
  SceneObject* Fruit() { return hub().items.drag_able_Obj.get(); }
  SceneObject* Label() { return hub().codeGenerating.codeObject.get(); }
  SceneObject* Key(int n) { return At(kMachine + "code machine/" + std::to_string(n)); }
  eng::Vec2 Screen(eng::Vec3 world) { return eng::Camera::main()->worldToScreenPoint(world); }
  void Wait(double s) { RunUntil(engine.time().time + s); }
  void Tap(SceneObject* obj) {
    eng::Vec2 p = ScreenPoint(engine, obj);
    Pointer(PointerPhase::Down, p);
    engine.step(kFrame);
    Pointer(PointerPhase::Up, p);
  }
  // Press on `obj`, drag the finger to `to` (reference pixels), hold a few frames, release.
  void DragTo(SceneObject* obj, eng::Vec2 to) {
    Pointer(PointerPhase::Down, ScreenPoint(engine, obj));
    engine.step(kFrame);
    Pointer(PointerPhase::Move, to);
    for (int i = 0; i < 4; ++i) engine.step(kFrame);
    Pointer(PointerPhase::Up, to);
    engine.step(kFrame);
  }
  // The point under which the fruit, carried 200 px above the finger, is over the bag.
  eng::Vec2 UnderTheBag() {
    eng::Vec2 p = Screen(At(kMachine + "Wrapper Object")->transform().position());
    return {p.x, p.y + FuritDrag::kAboveFinger};
  }
  bool Counting() { return hub().isWeightAdded || hub().isWeightSubtract; }
  void WaitCounts() {
    for (double end = engine.time().time + 10; Counting() && engine.time().time < end;) engine.step(kFrame);
    ASSERT_FALSE(Counting());
  }

  // Button, slide out, drag onto the scale, the jump: the open bag stands.
  void PlaceBag() {
    Tap(At(kMachine + "Wrapping Machine/Wrap Button"));
    Wait(0.85);
    ASSERT_TRUE(Static::isWrapperGenerated);
    ASSERT_NE(Pack()->getComponent<WrapperDrag>(), nullptr);
    DragTo(Pack(), Screen(At(kMachine + "Wrapper Object")->transform().position()));
    Wait(0.6);
    ASSERT_TRUE(Static::isWrapperTaskDone);
  }
  void DropFruit() {
    DragTo(Fruit(), UnderTheBag());
    Wait(0.75);  // into the bag; the count starts
    WaitCounts();
    Wait(0.2);
  }
  // A whole level from the bag to the label landing on it; `labelTaps` taps on the printed
  // label: the first sends it, the others come while it sits on the bag (0.8 s, 1.1 s later).
  void PlayLevel(int labelTaps = 1) {
    ASSERT_NO_FATAL_FAILURE(PlaceBag());
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(DropFruit());
    ASSERT_EQ(Current(), Target());
    Tap(Key(Static::cur_sel_Item));
    Wait(0.3);
    ASSERT_TRUE(Static::isCodeGenerated);
    double sent = engine.time().time;
    for (int k = 0; k < labelTaps; ++k) {
      Tap(Label());
      Wait(k == 0 ? 0.8 : 0.3);
    }
    RunUntil(sent + 2.7);  // the flight, the closing, the bag's way out and the reset
  }
  int Count(const std::string& line) {
    int n = 0;
    for (size_t at = log.text().find(line); at != std::string::npos; at = log.text().find(line, at + 1)) ++n;
    return n;
  }
  bool Playing(const std::string& name) {
    for (const Sound& s : AudioManager::instance->sounds)
      if (s.name == name) return s.source && s.source->isPlaying();
    ADD_FAILURE() << "no sound " << name;
    return false;
  }
  float Pitch(const std::string& name) {
    for (const Sound& s : AudioManager::instance->sounds)
      if (s.name == name && s.source) return s.source->pitch;
    return -1;
  }
};

TEST_F(Packing, ALevelFromTheBagToTheLabel) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  int item = Static::cur_sel_Item;
  ASSERT_GE(item, 0);
  EXPECT_EQ(Target(), std::to_string(Static::item_Weight[item] * 3));
  EXPECT_EQ(Current(), "0");
  EXPECT_TRUE(hub().wrapperGenerator.fingerObj->activeSelf());
  EXPECT_TRUE(Fruit()->activeSelf());
  EXPECT_EQ(hub().items.itemsSprites.size(), 7u);
  for (auto& copy : hub().items.itemsObjectsInScene)
    EXPECT_EQ(copy->sprite->name(), hub().items.items_Sprites[item]->name());

  // Before the bag stands, the fruit is no drop: it falls and snaps home.
  eng::Vec3 home = Fruit()->transform().localPosition();
  DragTo(Fruit(), UnderTheBag());
  Wait(0.4);
  EXPECT_EQ(hub().items.tempForItems, 0);
  EXPECT_NEAR(Fruit()->transform().localPosition().x, home.x, 1e-4);
  EXPECT_NEAR(Fruit()->transform().localPosition().y, home.y, 1e-4);

  // The wrapping machine's bag: slide out, a miss snaps back, the scale takes it.
  Tap(At(kMachine + "Wrapping Machine/Wrap Button"));
  EXPECT_FALSE(hub().wrapperGenerator.fingerObj->activeSelf());
  EXPECT_TRUE(Pack()->activeSelf());
  Wait(0.85);
  EXPECT_TRUE(Static::isWrapperGenerated);
  eng::Vec3 mouth = Pack()->transform().localPosition();
  EXPECT_NEAR(mouth.y, hub().wrapperGenerator.startingAnimationEndPosition.y, 1e-4);
  DragTo(Pack(), {640, 120});
  EXPECT_NEAR(Pack()->transform().localPosition().y, mouth.y, 1e-4) << "a miss goes back to the mouth";
  EXPECT_EQ(Pack()->getComponent<eng::SpriteRenderer>()->sprite, hub().wrapperGenerator.currentWrapperSprite);
  DragTo(Pack(), Screen(At(kMachine + "Wrapper Object")->transform().position()));
  EXPECT_TRUE(log.contains("Wrapper Enter in the Weight Machine Collider"));
  EXPECT_FLOAT_EQ(Pitch("Take a Plastic Bag"), 2.5f);
  Wait(0.6);
  EXPECT_TRUE(log.contains("Wrapper reached to the Wrapper Machine"));
  EXPECT_TRUE(Static::isWrapperTaskDone);
  EXPECT_FALSE(Static::isWrapperGenerated);
  EXPECT_FALSE(Pack()->activeSelf());
  EXPECT_TRUE(Bag()->getComponent<eng::SpriteRenderer>()->enabled());
  EXPECT_TRUE(Bag()->child(3)->activeSelf());

  // An early press of the item's key flashes both weights red for 2 s.
  Tap(Key(item));
  EXPECT_EQ(hub().weightChecking.currentWeightText->color, (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(hub().weightChecking.totalWeightText->color, (eng::Color{1, 0, 0, 1}));
  EXPECT_FALSE(Static::isCodeGenerated);
  Wait(2.05);
  EXPECT_EQ(hub().weightChecking.currentWeightText->color, (eng::Color{0, 0, 0, 1}));

  // Three drops count 0 -> w -> 2w -> 3w, a picture landing in the bag each time.
  int w = Weight();
  for (int i = 1; i <= 3; ++i) {
    DragTo(Fruit(), UnderTheBag());
    EXPECT_FLOAT_EQ(Pitch("Drop Thing in Plastic Bag"), 1.5f);
    Wait(0.75);
    EXPECT_TRUE(hub().isWeightAdded);
    // A drop while the count runs is ignored.
    DragTo(Fruit(), UnderTheBag());
    WaitCounts();
    EXPECT_EQ(Current(), std::to_string(i * w));
    EXPECT_EQ(hub().items.tempForItems, i);
    EXPECT_TRUE(Bag()->child(i - 1)->activeSelf());
    Wait(0.45);
  }
  EXPECT_TRUE(Static::isWieghtEqual);
  EXPECT_TRUE(log.contains("Weight is Equal"));
  Wait(0.2);
  EXPECT_GT(Key(item)->transform().localScale().x, 1.0f) << "the item's key pulses";

  // A fourth drop is over weight: red up to 4w, lifted, back down to 3w in black, home.
  DragTo(Fruit(), UnderTheBag());
  Wait(0.05);
  EXPECT_EQ(hub().weightChecking.currentWeightText->color, (eng::Color{1, 0, 0, 1}));
  bool sawFour = false;
  for (double end = engine.time().time + 6; engine.time().time < end; engine.step(kFrame))
    sawFour |= Current() == std::to_string(4 * w);
  EXPECT_TRUE(sawFour);
  EXPECT_EQ(Current(), std::to_string(3 * w));
  EXPECT_EQ(hub().weightChecking.currentWeightText->color, (eng::Color{0, 0, 0, 1}));
  EXPECT_EQ(hub().items.tempForItems, 3);
  EXPECT_NE(Fruit()->getComponent<FuritDrag>(), nullptr);

  // A wrong key now only clicks; the item's key prints; the label flies onto the bag.
  Tap(Key((item + 1) % 8));
  EXPECT_FALSE(Static::isCodeGenerated);
  Tap(Label());
  EXPECT_EQ(Label()->parent()->name(), "weight machine") << "an unprinted label is no tap target";
  Tap(Key(item));
  EXPECT_TRUE(Static::isCodeGenerated);
  EXPECT_FLOAT_EQ(Pitch("Code Generate"), 2.5f);
  EXPECT_TRUE(hub().codeFingerAnimation->activeSelf());
  Wait(0.3);
  EXPECT_NEAR(At(kMachine + "code machine/red light")->transform().localScale().x, 1.0239f, 1e-3);
  EXPECT_NEAR(Label()->transform().localPosition().y, hub().codeGenerating.gen_Code_Pos.y, 1e-4);
  EXPECT_NEAR(Label()->transform().localEulerAngles().z, 0, 0.5) << "the wobble ends with the pop-out";
  Tap(Label());
  EXPECT_FALSE(hub().codeFingerAnimation->activeSelf());
  Wait(0.55);
  EXPECT_EQ(Label()->parent(), Bag());
  EXPECT_EQ(Bag()->getComponent<eng::SpriteRenderer>()->sprite, hub().wrapperGenerator.finalWrapperSprite);
  EXPECT_FALSE(Fruit()->activeSelf());
  Wait(2.1);
  EXPECT_TRUE(log.contains("Task Complete"));

  // Reset: flags down, the scale empty, the label home, the next level drawn.
  EXPECT_FALSE(Static::isWrapperTaskDone);
  EXPECT_FALSE(Static::isCodeGenerated);
  EXPECT_EQ(Static::total_Lvl, 1);
  EXPECT_EQ(Current(), "0");
  EXPECT_FALSE(Bag()->getComponent<eng::SpriteRenderer>()->enabled());
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(Bag()->child(k)->activeSelf());
  EXPECT_EQ(Label()->parent()->name(), "weight machine");
  EXPECT_EQ(Label()->getComponent<eng::SpriteRenderer>()->sprite, hub().codeGenerating.currentCodeSprite);
  EXPECT_NEAR(At(kMachine + "code machine/red light")->transform().localScale().x, 0, 1e-6);
  EXPECT_GE(Static::cur_sel_Item, 0);
  EXPECT_EQ(hub().items.itemsSprites.size(), 6u);
  EXPECT_TRUE(hub().wrapperGenerator.fingerObj->activeSelf());
}

TEST_F(Packing, ThreeLevelsCompleteTheSectionAndGoBackOut) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  std::set<int> drawn;
  for (int level = 0; level < 3; ++level) {
    drawn.insert(Static::cur_sel_Item);
    ASSERT_NO_FATAL_FAILURE(PlayLevel()) << "level " << level;
    if (level < 2) Wait(1.3);  // the next level's fruit drop in
  }
  EXPECT_EQ(drawn.size(), 3u) << "no picture twice in one game";
  EXPECT_TRUE(hub().resetWeightScene.winning_panel->activeSelf());
  EXPECT_TRUE(At(kStation + "Complete 1")->getComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_TRUE(Playing("SceneCompleted"));
  EXPECT_EQ(Static::total_Lvl, 2);

  SelectionController& c = controller();
  Tap(At("Section 6/Packing Canvas/Winning Panel/Done Button"));
  EXPECT_TRUE(c.gamePlayItem.sceneItems[6].isCompleted);
  std::cout << "[ packing station ] seed " << Seed() << ": finished " << engine.time().time - 17
            << " s after the sign's press" << std::endl;
  Wait(2.1);
  EXPECT_EQ(c.activeSceneIndex, 7);
  EXPECT_FALSE(At("Section 6/Packing Station")->activeSelf());
  EXPECT_FALSE(At("Section 6/Packing Canvas")->activeSelf());
  Wait(4.1);
  EXPECT_FALSE(c.fadderImage->gameObject().activeSelf());
}

// One tap, one level: another tap while the label sits on the bag (about 1 s) neither
// skips a level nor, on the last one, draws a fourth behind the winning panel.
TEST_F(Packing, ASecondTapOnTheFlyingLabelEndsOneLevel) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_NO_FATAL_FAILURE(PlayLevel(2));
  EXPECT_EQ(Count("Task Complete"), 1);
  EXPECT_EQ(Static::total_Lvl, 1);
  EXPECT_EQ(hub().items.itemsSprites.size(), 6u);
  Wait(1.3);
  ASSERT_NO_FATAL_FAILURE(PlayLevel());
  Wait(1.3);
  ASSERT_NO_FATAL_FAILURE(PlayLevel(3));
  EXPECT_EQ(Count("Task Complete"), 3);
  EXPECT_TRUE(hub().resetWeightScene.winning_panel->activeSelf());
  EXPECT_EQ(Static::total_Lvl, 2);
  EXPECT_EQ(hub().items.itemsSprites.size(), 5u) << "no fourth level behind the winning panel";
  EXPECT_EQ(Static::cur_sel_Item, -1);
}

// The station's flags outlive the store. A pack brought out and left by the home button must
// not leave the next visit's station with a dead wrapping button.
TEST_F(Packing, PackLeftByHomeLeavesTheNextVisitsStationPlayable) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  Tap(At(kMachine + "Wrapping Machine/Wrap Button"));
  Wait(0.85);
  ASSERT_TRUE(Static::isWrapperGenerated);
  ASSERT_NO_FATAL_FAILURE(LaterVisitDrawing(RandomlyFuritLvl::kPacking));
  ASSERT_NO_FATAL_FAILURE(Enter());
  EXPECT_FALSE(Static::isWrapperGenerated);
  EXPECT_EQ(Static::total_Lvl, 2);
  ASSERT_NO_FATAL_FAILURE(PlayLevel());
  EXPECT_EQ(Static::total_Lvl, 1) << "the next visit's first level ends as it should";
}

TEST_F(Packing, WrappingButtonEdgeCases) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  SceneObject* button = At(kMachine + "Wrapping Machine/Wrap Button");
  // A second press during the slide restarts it; the pack becomes draggable once.
  Tap(button);
  Wait(0.4);
  Tap(button);
  Wait(1.0);
  EXPECT_EQ(Pack()->getComponents<WrapperDrag>().size(), 1u);
  EXPECT_EQ(Pack()->getComponents<eng::BoxCollider2D>().size(), 1u);
  // A press while the pack waits does nothing.
  Tap(button);
  Wait(1.0);
  EXPECT_EQ(Pack()->getComponents<WrapperDrag>().size(), 1u);

  // Once the bag stands, another pack comes out but cannot be dragged, and the button is dead.
  DragTo(Pack(), Screen(At(kMachine + "Wrapper Object")->transform().position()));
  Wait(0.6);
  ASSERT_TRUE(Static::isWrapperTaskDone);
  Tap(button);
  Wait(0.85);
  EXPECT_TRUE(Pack()->activeSelf());
  EXPECT_EQ(Pack()->getComponent<WrapperDrag>(), nullptr);
  EXPECT_TRUE(Static::isWrapperGenerated);
}

TEST_F(Packing, KeysDuringTheCountsAndAWeightAboveTheTarget) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_NO_FATAL_FAILURE(PlaceBag());
  int item = Static::cur_sel_Item;
  const eng::Color red{1, 0, 0, 1}, black{0, 0, 0, 1};
  eng::Text* current = hub().weightChecking.currentWeightText.get();

  // The item's key while the third drop still counts up: not met yet, a red flash.
  ASSERT_NO_FATAL_FAILURE(DropFruit());
  EXPECT_FALSE(hub().weightChecking.CheckWieghtEqualOrNot()) << "below the target";
  ASSERT_NO_FATAL_FAILURE(DropFruit());
  DragTo(Fruit(), UnderTheBag());
  Wait(0.75);
  ASSERT_TRUE(hub().isWeightAdded);
  Tap(Key(item));
  EXPECT_EQ(current->color, red);
  EXPECT_FALSE(Static::isCodeGenerated);
  WaitCounts();
  Wait(2.1);
  EXPECT_EQ(current->color, black);

  // The item's key during the over-weight count: met, but the texts differ, so nothing.
  DragTo(Fruit(), UnderTheBag());
  Wait(0.3);
  ASSERT_NE(Current(), Target());
  Tap(Key(item));
  EXPECT_FALSE(Static::isCodeGenerated);
  EXPECT_EQ(hub().weightChecking.totalWeightText->color, black) << "no flash once the target was met";

  // Above the target counts as equal: the over-weight count shows more than the target.
  ASSERT_GT(std::stoi(Current()), std::stoi(Target()));
  EXPECT_TRUE(hub().weightChecking.CheckWieghtEqualOrNot());
}

// The scale's weight as a picture: the dial's needle swings further with each drop and points
// at the target's star exactly when the numbers match; the over-weight drop swings past the
// star in red and comes back to it.
// The hint follows the scale's weights: the fruit while the bag fills (a step for each weight),
// the item's label key once the scale shows the target, the fruit again while an over-weight
// drop counts past it and back.
TEST_F(Packing, TheHintGoesFromTheFruitToTheLabelKeyAtTheTarget) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_NO_FATAL_FAILURE(PlaceBag());
  const int item = Static::cur_sel_Item;
  for (int drop = 0; drop < 3; ++drop) {
    HintTarget h = NextHint(controller());
    EXPECT_EQ(h.point, Fruit()) << "before drop " << drop + 1;
    EXPECT_EQ(h.step, drop * Weight()) << "before drop " << drop + 1;
    ASSERT_NO_FATAL_FAILURE(DropFruit());
  }
  EXPECT_EQ(NextHint(controller()).point, Key(item));
  DragTo(Fruit(), UnderTheBag());
  Wait(0.3);
  ASSERT_GT(std::stoi(Current()), std::stoi(Target()));
  EXPECT_NE(NextHint(controller()).point, Key(item)) << "above the target is no moment for the key";
  WaitCounts();
  Wait(1.5);
  ASSERT_NO_FATAL_FAILURE(WaitCounts());
  EXPECT_EQ(Current(), Target());
  EXPECT_EQ(NextHint(controller()).point, Key(item));
}

TEST_F(Packing, TheNeedleSwingsWithTheWeightToTheStar) {
  Enter();
  auto* gauge = At("Section 6/Packing Canvas/Weight Gauge")->getComponent<WeightGauge>();
  ASSERT_NE(gauge, nullptr);
  ASSERT_NE(gauge->needle, nullptr);
  eng::Transform& needle = gauge->needle->transform();
  auto* look = gauge->needle->gameObject().getComponent<eng::Image>();
  // Where the star stands: its arm turns about the needle's hub to the target's angle.
  const float star = gauge->mark->transform().localEulerAngles().z;
  const float empty = needle.localEulerAngles().z;
  ASSERT_GT(std::fabs(empty - star), 60) << "a long swing to the star";
  auto swing = [&] { return (empty - needle.localEulerAngles().z) / (empty - star); };  // 1 at the star
  ASSERT_NO_FATAL_FAILURE(PlaceBag());
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("drop " + std::to_string(k));
    ASSERT_NO_FATAL_FAILURE(DropFruit());
    EXPECT_EQ(std::stoi(Current()), k * Weight());
    EXPECT_NEAR(swing(), static_cast<float>(k) / 3, 1e-3);
    EXPECT_EQ(look->color == gauge->reached, k == 3);
  }
  EXPECT_EQ(Current(), Target());

  DragTo(Fruit(), UnderTheBag());
  bool past = false, red = false;
  for (double end = engine.time().time + 4; !past && engine.time().time < end; engine.step(kFrame)) {
    past = swing() > 1.05f;
    red = look->color == gauge->over;
  }
  EXPECT_TRUE(past) << "the over-weight drop swings past the star";
  EXPECT_TRUE(red);
  Wait(1.5);
  WaitCounts();
  Wait(0.2);
  EXPECT_EQ(Current(), Target());
  EXPECT_NEAR(swing(), 1, 1e-3) << "and back at the star";
  EXPECT_EQ(look->color, gauge->reached);
}
}  // namespace
