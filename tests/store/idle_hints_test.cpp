// The idle hint ladder on the played store: the voice, then the hand, then the glow, each
// after its wait without progress, and back to the start when the child makes a step.
#include "feedback/idle_hints.h"

#include <cmath>
#include <string>

#include "feedback/audio_manager.h"
#include "minigames/candy/random_beverages.h"
#include "store_scene.h"

using namespace storetest;

namespace {

constexpr int kCounter = -1;

class IdleHintsScene : public StoreScene {
 protected:
  void SetUp() override {}

  void Tap(eng::Vec2 p) {
    Pointer(eng::PointerPhase::Down, p);
    engine.step(kFrame);
    Pointer(eng::PointerPhase::Up, p);
    engine.step(kFrame);
  }
  void Tap(eng::SceneObject* obj) { Tap(ScreenPoint(engine, obj)); }

  // Loads the first seed whose visit lists `section` (any seed for the street), hurrying the
  // walk-in and the board with two taps, so the grid is up.
  void LoadListing(int section) {
    unsigned long long seed =
        section == kStreetSection ? 1 : SeedWhere([section](const DrawnVisit& v) { return v.has(section); });
    ASSERT_NE(seed, 0u) << "no seed lists section " << section;
    Load(seed);
    engine.step(kFrame);
    Tap({640, 360});
    Tap({640, 360});
    ASSERT_TRUE(controller().mainPanelItems.grid->activeSelf());
  }

  // Taps the section's picture on the grid and runs until the fade into it is over.
  void Enter(int section) {
    SelectionController& c = controller();
    eng::SceneObject* slot = nullptr;
    for (auto& icon : c.mainPanelItems.gridIcon)
      if (icon && icon->gameObject().activeSelf() && icon->sprite &&
          icon->sprite->name() == std::to_string(section))
        slot = &icon->gameObject();
    ASSERT_NE(slot, nullptr);
    Tap(slot);
    double until = engine.time().time + 30;
    while (!c.fadderImage->gameObject().activeSelf() && engine.time().time < until) engine.step(kFrame);
    ASSERT_TRUE(c.fadderImage->gameObject().activeSelf()) << "no fade after the tap";
    while (c.fadderImage->gameObject().activeSelf() && engine.time().time < until) engine.step(kFrame);
    ASSERT_EQ(c.activeSceneIndex, section);
  }

  // Runs until the ladder has something to point at; false after `limit` seconds.
  bool WaitForTarget(double limit = 10) {
    double until = engine.time().time + limit;
    while (!IdleHints::instance->target() && engine.time().time < until) engine.step(kFrame);
    return IdleHints::instance->target() != nullptr;
  }

  bool OtherHandShown() {
    for (auto& other : IdleHints::instance->otherHands)
      if (other && other->activeInHierarchy()) return true;
    return false;
  }
  const eng::AudioClip* VoiceClip() { return AudioManager::instance->childVoiceSource->clip.get(); }
};

struct Place {
  const char* name;
  int section;  // 7: the street
};
void PrintTo(const Place& p, std::ostream* os) { *os << p.name; }

class LadderTimes : public IdleHintsScene, public ::testing::WithParamInterface<Place> {};

TEST_P(LadderTimes, VoiceThenHandThenGlowAndAStepStartsAgain) {
  const Place place = GetParam();
  LoadListing(place.section == kCounter ? 2 : place.section);
  if (place.section == kCounter) {
    // The other listed sections count as done; the dairy is played, and the counter follows.
    for (int s : controller().gamePlayItem.remainingScene)
      if (s != 2) controller().gamePlayItem.sceneItems[s].isCompleted = true;
    Enter(2);
    SceneData& dairy = controller().gamePlayItem.sceneItems[2];
    while (!dairy.remainingObjs.empty()) {
      Tap(dairy.sceneItems[dairy.remainingObjs.front()].get());
      RunUntil(engine.time().time + 1.2);
    }
    double until = engine.time().time + 20;
    while (!controller().counterSceneData.counterPanel->activeInHierarchy() && engine.time().time < until)
      engine.step(kFrame);
    ASSERT_TRUE(controller().counterSceneData.counterPanel->activeInHierarchy());
  } else if (place.section != kStreetSection) {
    // The drinks place is the machine's keypad: its toss still draws, the factory stays off.
    if (place.section == kBeverageSection)
      Find("Sections")->find("Section 0")->getComponent<RandomlyBevrages>()->candyFactoryReady = false;
    Enter(place.section);
  }
  IdleHints& h = *IdleHints::instance;
  ASSERT_TRUE(WaitForTarget()) << place.name << ": nothing to point at";
  eng::SceneObject* target = h.target();
  const double t0 = engine.time().time;
  const eng::AudioClip* before = VoiceClip();

  RunUntil(t0 + h.voiceAfter - 0.1);
  EXPECT_EQ(h.stage(), IdleHints::Stage::Quiet);
  EXPECT_EQ(VoiceClip(), before);
  RunUntil(t0 + h.voiceAfter + 0.1);
  EXPECT_EQ(h.stage(), IdleHints::Stage::Spoken);
  EXPECT_NE(VoiceClip(), before) << "a voice line names the step";
  EXPECT_FALSE(h.hand->activeSelf());

  RunUntil(t0 + h.handAfter - 0.1);
  EXPECT_FALSE(h.hand->activeSelf());
  RunUntil(t0 + h.handAfter + 0.1);
  // The target stays while the child waits; on the ice-cream board it goes round the choices
  // with the board's own hand (any will do), staying on the board.
  if (place.section == kIceCreamSection) {
    ASSERT_NE(h.target(), nullptr);
    ASSERT_EQ(h.target()->parent(), target->parent()) << "the hint stays on the open board";
  } else {
    ASSERT_EQ(h.target(), target) << "the target stays while the child waits";
  }
  EXPECT_EQ(h.stage(), IdleHints::Stage::Pointing);
  EXPECT_FALSE(h.glow->activeSelf());
  // Where the scene's own hand points already, it is the hand; else this one shows, its
  // fingertip (the pivot) at the target, give or take its nod.
  if (!OtherHandShown()) {
    ASSERT_TRUE(h.hand->activeSelf()) << place.name;
    eng::Vec2 tip = ScreenPoint(engine, h.hand.get());
    eng::Vec2 at = ScreenPoint(engine, target);
    EXPECT_LT(std::hypot(tip.x - at.x, tip.y - at.y), 120) << place.name;
  } else {
    EXPECT_FALSE(h.hand->activeSelf()) << "one hand at a time";
  }

  RunUntil(t0 + h.glowAfter + 0.1);
  EXPECT_EQ(h.stage(), IdleHints::Stage::Glowing);
  EXPECT_TRUE(h.glow->activeSelf());
  EXPECT_NE(h.hand->activeSelf(), OtherHandShown());

  // The child does what the hand shows: the ladder starts again from the bottom. (On a belt
  // the hand has moved on to the next fruit of the kind.)
  ASSERT_NE(h.target(), nullptr);
  Tap(h.target());
  // Some steps take a moment to answer (the wrapping machine makes its bag first).
  double until = engine.time().time + 3;
  while (h.stage() != IdleHints::Stage::Quiet && engine.time().time < until) engine.step(kFrame);
  EXPECT_EQ(h.stage(), IdleHints::Stage::Quiet) << place.name;
  EXPECT_LT(h.idleSeconds(), 0.1f);
  EXPECT_FALSE(h.hand->activeSelf());
  EXPECT_FALSE(h.glow->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Places, LadderTimes,
                         ::testing::Values(Place{"street", kStreetSection}, Place{"dairy shelf", 2},
                                           Place{"ice cream", 4}, Place{"drinks machine", 0},
                                           Place{"fruit section", 6}, Place{"cash counter", kCounter}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

}  // namespace
namespace {

// The section takes a press as soon as it shows through the opening fade.
TEST_F(IdleHintsScene, APressAsTheSectionShowsIsTaken) {
  LoadListing(2);
  SelectionController& c = controller();
  for (auto& icon : c.mainPanelItems.gridIcon)
    if (icon && icon->gameObject().activeSelf() && icon->sprite && icon->sprite->name() == "2")
      Tap(&icon->gameObject());
  while (!c.fadderImage->gameObject().activeSelf()) engine.step(kFrame);
  const double fade = engine.time().time;
  RunUntil(fade + 3.5);  // covered: nothing of the section shows yet
  SceneData& s = c.gamePlayItem.sceneItems[2];
  ASSERT_EQ(c.activeSceneIndex, 2);
  ASSERT_GE(s.remainingObjs.size(), 2u);
  size_t wanted = s.remainingObjs.size();
  Tap(s.sceneItems[s.remainingObjs.front()].get());
  EXPECT_EQ(s.remainingObjs.size(), wanted) << "a press under the covering fade reaches nothing";

  RunUntil(fade + 4.05);  // the fade has begun to open
  ASSERT_TRUE(c.fadderImage->gameObject().activeSelf());
  Tap(s.sceneItems[s.remainingObjs.front()].get());
  EXPECT_EQ(s.remainingObjs.size(), wanted - 1);
  EXPECT_TRUE(log.contains("Require Item Clicked"));
}

}  // namespace

namespace {

// A wrong pick: the hand goes at once to an item the list wants, and a line about the list
// follows the wrong sound.
TEST_F(IdleHintsScene, AWrongPickPointsAtWhatTheListWants) {
  LoadListing(2);
  Enter(2);
  SelectionController& c = controller();
  SceneData& s = c.gamePlayItem.sceneItems[2];
  IdleHints& h = *IdleHints::instance;
  ASSERT_TRUE(WaitForTarget());
  int wrong = 0;
  while (std::find(s.remainingObjs.begin(), s.remainingObjs.end(), wrong) != s.remainingObjs.end()) ++wrong;
  Tap(s.sceneItems[wrong].get());
  ASSERT_TRUE(log.contains("Not Require"));
  EXPECT_TRUE(h.hand->activeSelf()) << "the hand at once";
  EXPECT_EQ(h.stage(), IdleHints::Stage::Pointing);
  ASSERT_NE(h.target(), nullptr);
  bool wanted = false;
  for (int k : s.remainingObjs) wanted = wanted || s.sceneItems[k].get() == h.target();
  EXPECT_TRUE(wanted) << "the hand points at " << h.target()->path();
  RunUntil(engine.time().time + 0.8);
  const auto& lines = AudioManager::instance->childVoiceClip;
  const eng::AudioClip* said = VoiceClip();
  EXPECT_TRUE(said == lines.at(4).get() || said == lines.at(5).get()) << "a line about the list";
}

}  // namespace

namespace {

// A finger on the glass is a child at work (a drag, a held button): the ladder waits, and goes
// on from where it was once the finger lifts.
TEST_F(IdleHintsScene, AHeldFingerHoldsTheLadder) {
  LoadListing(2);
  Enter(2);
  IdleHints& h = *IdleHints::instance;
  ASSERT_TRUE(WaitForTarget());
  RunUntil(engine.time().time + 2);
  const float before = h.idleSeconds();
  eng::Vec2 aside{640, 700};  // the floor under the shelf: nothing takes it
  Pointer(eng::PointerPhase::Down, aside);
  RunUntil(engine.time().time + 10);
  EXPECT_NEAR(h.idleSeconds(), before, 0.05f);
  EXPECT_EQ(h.stage(), IdleHints::Stage::Quiet);
  Pointer(eng::PointerPhase::Up, aside);
  RunUntil(engine.time().time + h.voiceAfter - before + 0.1);
  EXPECT_EQ(h.stage(), IdleHints::Stage::Spoken);
}

}  // namespace

namespace {

// On the zoomed keypad every hand the child sees that rests on a key rests on the key wanted
// next (the scene's own keypad hand points at the number's display, not at a key), and once
// the child waits, a hand shows that key.
TEST_F(IdleHintsScene, OnTheKeypadNoHandRestsOnAKeyOtherThanTheOneWanted) {
  LoadListing(kBeverageSection);
  Find("Sections")->find("Section 0")->getComponent<RandomlyBevrages>()->candyFactoryReady = false;
  Enter(kBeverageSection);
  IdleHints& h = *IdleHints::instance;
  BevragesData& b = controller().bevragesData;
  ASSERT_TRUE(WaitForTarget());
  ASSERT_EQ(h.target(), &b.machineBtn->gameObject()) << "first the machine";
  Tap(h.target());
  RunUntil(engine.time().time + 1.5);  // zoomed in, the keypad's own hand shows
  ASSERT_TRUE(b.indicationText1->activeInHierarchy());
  ASSERT_TRUE(WaitForTarget());
  eng::SceneObject* wanted = h.target();
  RunUntil(engine.time().time + h.handAfter + 0.2);
  ASSERT_EQ(h.target(), wanted);

  // The keypad's own hand stands off every key (by half the keys' spacing, in the world)...
  auto world = [](eng::SceneObject* o) { return o->transform().position().xy(); };
  float spacing = 1e9f;
  for (auto& a : b.inputBtns)
    for (auto& c : b.inputBtns)
      if (a && c && a != c)
        spacing = std::min(spacing, (world(&a->gameObject()) - world(&c->gameObject())).length());
  eng::Vec2 tip = world(b.indicationText1.get());
  for (auto& k : b.inputBtns) {
    if (!k) continue;
    EXPECT_GT((world(&k->gameObject()) - tip).length(), spacing / 2)
        << "the keypad's hand rests on " << k->gameObject().path();
  }
  // ...and the ladder's hand shows the key wanted.
  EXPECT_TRUE(h.hand->activeInHierarchy()) << "a hand shows the key wanted, " << wanted->path();
}

}  // namespace
