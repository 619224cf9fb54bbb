// The candy factory on the real store scene: section 0 entered through the store's fade with
// the factory drawn, candy buttons held on screen so real bodies drop onto the moving trays
// and into the tubes, the count and the bar, the win, the done button back to the street.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/background_jobs.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "minigames/candy/candy_parent_manager.h"
#include "minigames/candy/count_jar.h"
#include "minigames/candy/random_beverages.h"
#include "minigames/candy/spawn_manager.h"
#include "store/store_scene.h"

using namespace storetest;

namespace {

const std::string kPanel = "Sections/Section 0";
const std::string kFactory = kPanel + "/Candy Factory";
const std::string kCanvas = kPanel + "/Candy Canvas";

constexpr unsigned long long kSeed =
    5;  // this seed's visit lists the drinks section, whose toss draws the factory

class CandyFactory : public StoreScene {
 protected:
  void SetUp() override {
    Load(kSeed);
    RunUntil(17);
    SelectionController& c = controller();
    auto& listed = c.gamePlayItem.remainingScene;
    ASSERT_NE(std::find(listed.begin(), listed.end(), 0), listed.end());
    c.ActivateFadder(0);                  // as a press on the street's drinks sign does
    RunUntil(engine.time().time + 2.05);  // covered: the panel is shown and has drawn
    ASSERT_EQ(c.activeSceneIndex, 0);
    ASSERT_TRUE(Find(kFactory)->activeSelf()) << "seed " << kSeed << "'s toss gives the drinks machine";
    entered = engine.time().time;
    RunUntil(entered + 0.1);
  }
  SpawnManager& Factory() { return *Find(kFactory)->getComponent<SpawnManager>(); }
  eng::Text& Count() { return *Find(kCanvas + "/Count Badge/Total Count")->getComponent<eng::Text>(); }
  float Bar() {
    return Find(kCanvas + "/Tube Fill Slider/Fill Area/Fill")->getComponent<eng::Image>()->fillAmount;
  }
  eng::SceneObject* Button(int kind) {
    return Find(kCanvas + "/Candy Buttons/Candy Button " + std::to_string(kind));
  }
  // Candies of `kind` lying inside a tube (between its walls, above its tray) of their own
  // picture.
  int InOwnTubes(int kind) {
    const std::string& name = Factory().candySprites[kind]->name();
    int n = 0;
    for (eng::SceneObject* candy : engine.scenes().findAllWithTag("Candy")) {
      if (!candy->activeInHierarchy() || Picture(candy)->name() != name) continue;
      eng::Vec3 p = candy->transform().position();
      for (auto& belt : Factory().belts)
        for (auto& tube : belt->getComponent<CandyParentManager>()->tubes) {
          eng::SceneObject* glass = tube->child(0);
          eng::Vec3 left = glass->find("Left Wall")->transform().position();
          eng::Vec3 right = glass->find("Right Wall")->transform().position();
          if (Picture(glass->child(0))->name() == name && p.x > left.x && p.x < right.x &&
              p.y > tube->transform().position().y - 0.9f && p.y < left.y + 0.85f)
            ++n;
        }
    }
    return n;
  }
  static const eng::Sprite* Picture(eng::SceneObject* obj) {
    return obj->getComponent<eng::SpriteRenderer>()->sprite;
  }
  void Hold(int kind, double seconds) {
    eng::Vec2 p = ScreenPoint(engine, Button(kind));
    Pointer(eng::PointerPhase::Down, p);
    RunUntil(engine.time().time + seconds);
    Pointer(eng::PointerPhase::Up, p);
  }
  int Falling() { return static_cast<int>(engine.scenes().findAllWithTag("Candy").size()); }
  // The store's fade covers the screen and takes every press until it is hidden again.
  void WaitForFade() {
    eng::SceneObject& fade = controller().fadderImage->gameObject();
    while (fade.activeInHierarchy() && engine.time().time < entered + 10) engine.step(kFrame);
    ASSERT_FALSE(fade.activeInHierarchy());
  }
  double entered = 0;
};

TEST_F(CandyFactory, DrawnFactoryCoversTheMachineAndStartsItsConveyor) {
  EXPECT_TRUE(Find(kCanvas)->activeSelf());
  EXPECT_EQ(Factory().totalCandies(), 100);

  // The segment nearest the end vanishes at local x 14.5 after 1.9 s and comes back at the start.
  eng::SceneObject* last = Factory().belts[4].get();
  EXPECT_GT(last->transform().localPosition().x, 10.386f);
  EXPECT_LT(last->transform().localPosition().x, 14.5f);
  RunUntil(entered + 1.9 + 0.1);
  EXPECT_TRUE(last->activeSelf());
  EXPECT_LT(last->transform().localPosition().x, -5.5f);
  EXPECT_NEAR(last->transform().localPosition().y, -2.67f, 1e-4);
  for (auto& tube : last->getComponent<CandyParentManager>()->tubes) {
    const eng::Sprite* pic = tube->child(0)->child(0)->getComponent<eng::SpriteRenderer>()->sprite;
    auto& kinds = Factory().candySprite;
    EXPECT_NE(std::find(kinds.begin(), kinds.begin() + 6, pic), kinds.begin() + 6);
  }
  // Every later pass takes 9.5 s: from the start to 14.5 at 20.57 / 9.5 units per second.
  double t0 = engine.time().time;
  float x0 = last->transform().localPosition().x;
  RunUntil(t0 + 1);
  EXPECT_NEAR(last->transform().localPosition().x - x0, (14.5f + 6.069999f) / 9.5f, 0.05f);
  // Back at the start it runs one spacing behind segment 0, which has not reset yet.
  eng::SceneObject* first = Factory().belts[0].get();
  EXPECT_NEAR(first->transform().localPosition().x - last->transform().localPosition().x, 20.57f / 5, 0.05f);

  RunUntil(entered + 2.1);
  EXPECT_FALSE(Find(kPanel)->find("Section Canvas")->activeSelf()) << "the machine's overlay goes after 2 s";
  RunUntil(entered + 4.7);
  EXPECT_FALSE(Find(kPanel)->find("Machine Hand")->activeSelf()) << "the machine's hint goes 2.5 s later";
}

TEST_F(CandyFactory, HeldButtonPoursCandiesThatCountOnlyInTubesOfTheirOwnPicture) {
  eng::Image& panelImage = *Find(kCanvas + "/Winning Panel")->getComponent<eng::Image>();
  EXPECT_FALSE(panelImage.enabled()) << "the winning panel stays dark until the win";
  WaitForFade();
  // With 100 to sort a candy comes every second frame while the button is held, unless the
  // outlet's spot is still taken by the last ones; released, the machine stops shaking and the
  // frame counter keeps its value for the next press.
  int before = Factory().candiesMade();
  Hold(2, 1.0);
  EXPECT_LE(Factory().candiesMade() - before, 30);
  EXPECT_GE(Factory().candiesMade() - before, 20);
  EXPECT_FALSE(Factory().flowing());
  EXPECT_NEAR(Find(kFactory + "/Candy Machine")->transform().localEulerAngles().z, 0, 1e-5);
  Hold(2, 0.5);
  EXPECT_LE(Factory().candiesMade() - before, 45);
  EXPECT_GE(Factory().candiesMade() - before, 30);
  EXPECT_EQ(Factory().frameCounter(), 90);

  // The poured candies settle in the tubes under the outlet and ride on; none has reached
  // the conveyor's end yet. Every one lying in a tube of its own picture counted once, and
  // nothing else counted: no candy counted twice, none in a tube of another picture.
  RunUntil(engine.time().time + 2);
  int counted = 100 - std::stoi(Count().text);
  EXPECT_GT(counted, 3);
  EXPECT_NEAR(counted, InOwnTubes(2), 2);
  EXPECT_NEAR(Bar(), counted * 0.01f, 1e-4);
  EXPECT_TRUE(log.contains("Candy enter into the tube")) << "candies clink on the glass";
  EXPECT_FALSE(panelImage.enabled());
  // The drinks machine under the factory takes no part: its press box and its cart's drop
  // trigger are off, so no candy stops on them or sets the cart off.
  EXPECT_FALSE(controller().bevragesData.machineBtn->enabled());
  EXPECT_FALSE(log.contains("Section Cart Trigger")) << log.text().substr(0, 2000);
}

// Candies that miss (off a tray's end, between trays, left on a tray) are removed, and those
// in the tubes go with their tray's reset: the factory is light again soon after a long hold.
TEST_F(CandyFactory, PouredCandiesDoNotPileUp) {
  WaitForFade();
  size_t most = 0;
  eng::Vec2 p = ScreenPoint(engine, Button(0));
  Pointer(eng::PointerPhase::Down, p);
  for (double end = engine.time().time + 20; engine.time().time < end;) {
    engine.step(kFrame);
    most = std::max(most, engine.scenes().findAllWithTag("Candy").size());
  }
  Pointer(eng::PointerPhase::Up, p);
  EXPECT_GT(Factory().candiesMade(), 300) << "a steady pour";
  EXPECT_LT(most, 250u) << "live candies stay bounded while pouring";
  RunUntil(engine.time().time + 21);
  EXPECT_EQ(Falling(), 0) << "every candy is gone 21 s after the last one";
}

// A child holds one button and the count runs down to the win well within a minute; the next
// matching candy at 0 lights the panel; done goes back to the street with the section done.
TEST_F(CandyFactory, HoldingOneButtonWinsAndDoneReturnsToTheStreetCompleted) {
  SelectionController& c = controller();
  WaitForFade();
  eng::SceneObject* panel = Find(kCanvas + "/Winning Panel");
  eng::Image& lit = *panel->getComponent<eng::Image>();
  eng::Vec2 at = ScreenPoint(engine, Button(1));
  Pointer(eng::PointerPhase::Down, at);
  double pressed = engine.time().time;
  std::vector<int> counts;  // the count at every 5 s of holding
  while (!lit.enabled() && engine.time().time < pressed + 60) {
    engine.step(kFrame);
    if (static_cast<int>((engine.time().time - pressed) / 5) >= static_cast<int>(counts.size()))
      counts.push_back(std::stoi(Count().text));
  }
  Pointer(eng::PointerPhase::Up, at);
  double took = engine.time().time - pressed;
  std::cout << "[ candy ] seed " << kSeed << ": won after " << took << " s of holding" << std::endl;
  ASSERT_TRUE(lit.enabled()) << "no win in 60 s of holding";
  EXPECT_LT(took, 45);
  EXPECT_EQ(Count().text, "0");
  EXPECT_NEAR(Bar(), 1, 1e-3);
  for (size_t k = 1; k < counts.size(); ++k)
    EXPECT_LT(counts[k], counts[k - 1]) << "the count falls every 5 s";
  eng::SceneObject* done = panel->child(0);
  EXPECT_TRUE(done->getComponent<eng::Image>()->enabled());
  EXPECT_TRUE(Find(kFactory + "/Complete 1")->getComponent<eng::ParticleSystem>()->isAlive());

  eng::Vec2 p = ScreenPoint(engine, done);
  Pointer(eng::PointerPhase::Down, p);
  Pointer(eng::PointerPhase::Up, p);
  EXPECT_TRUE(c.gamePlayItem.sceneItems[0].isCompleted);
  EXPECT_GT(eng::BackgroundJobs::Of(engine).pending(), 0)
      << "the street's pictures are not made on the worker under the factory's own fade";
  std::cout << "[ candy factory ] seed " << kSeed << ": finished " << engine.time().time - 17
            << " s after the sign's press" << std::endl;
  EXPECT_FALSE(panel->activeSelf());
  double left = engine.time().time;
  RunUntil(left + 2.1);
  EXPECT_EQ(c.activeSceneIndex, 7);
  EXPECT_EQ(engine.scenes().find(kPanel), nullptr) << "the panel is hidden";
  EXPECT_FALSE(engine.scenes().find(kFactory));
  RunUntil(left + 6.1);
  EXPECT_FALSE(c.fadderImage->gameObject().activeSelf());
  EXPECT_FALSE(log.contains("error")) << log.text().substr(0, 2000);
}

// A long hold: every candy clinks (and writes its line) once for each tube whose glass it
// meets, however long it lies against it, and a finished factory celebrates once however
// many matching candies still pour in after the win.
TEST_F(CandyFactory, LongHoldClinksOncePerCandyPerTubeAndCelebratesOnce) {
  WaitForFade();
  eng::ParticleSystem& effect = *Find(kFactory + "/Complete 1")->getComponent<eng::ParticleSystem>();
  eng::Image& lit = *Find(kCanvas + "/Winning Panel")->getComponent<eng::Image>();
  int before = Factory().candiesMade();
  eng::Vec2 at = ScreenPoint(engine, Button(1));
  Pointer(eng::PointerPhase::Down, at);
  int celebrations = 0;
  bool was = effect.isPlaying();
  double won = 0;
  for (double end = engine.time().time + 60; engine.time().time < end;) {
    engine.step(kFrame);
    if (effect.isPlaying() && !was) ++celebrations;
    was = effect.isPlaying();
    if (won == 0 && lit.enabled()) won = engine.time().time;
  }
  Pointer(eng::PointerPhase::Up, at);
  ASSERT_GT(won, 0) << "no win in 60 s of holding";
  EXPECT_LT(won, engine.time().time - 10) << "the hold goes on well past the win";
  EXPECT_EQ(celebrations, 1);
  int made = Factory().candiesMade() - before;
  int clinks = log.count("Candy enter into the tube");
  std::cout << "[ candy ] " << made << " candies, " << clinks << " clinks in 60 s" << std::endl;
  EXPECT_GT(clinks, 0);
  EXPECT_LE(clinks, made);
}

TEST_F(CandyFactory, PanelDrawsBothGamesOverSeeds) {
  // The shipped scene plays both: the toss gives the machine or the factory.
  eng::SceneObject* panel = Find(kPanel);
  int factory = 0, machine = 0;
  for (unsigned long long s = 1; s <= 20; ++s) {
    panel->setActive(false);
    panel->find("Backdrop")->setActive(false);
    panel->find("Candy Factory")->setActive(false);
    eng::Random::Seed(s);
    panel->setActive(true);
    bool f = panel->find("Candy Factory")->activeSelf(), m = panel->find("Backdrop")->activeSelf();
    EXPECT_NE(f, m) << "seed " << s;
    factory += f;
    machine += m;
  }
  EXPECT_GT(factory, 3);
  EXPECT_GT(machine, 3);
}

// What a child who cannot read sees: the candies show as big as the tube pictures they are
// sorted by, and the jar machine at the belt's end fills as the count runs down, full at 0.
TEST_F(CandyFactory, CandiesShowAsBigAsTheirTubePicturesAndTheJarFillsAsTheCountRunsDown) {
  WaitForFade();
  auto* jar = Find(kFactory + "/Exit Tunnel")->getComponent<CountJar>();
  ASSERT_NE(jar, nullptr) << "the jar machine shows the count";
  eng::SceneObject* pile = jar->pile.get();
  EXPECT_FALSE(pile->activeInHierarchy()) << "empty before any candy counts";
  float icon = Find(kFactory + "/Conveyor/Belt 0/Tube A/Glass/Icon")
                   ->getComponent<eng::SpriteRenderer>()
                   ->bounds()
                   .size.y;
  eng::SceneObject* at = Button(1);
  eng::Vec2 p = ScreenPoint(engine, at);
  Pointer(eng::PointerPhase::Down, p);
  float lastHeight = 0;
  int looks = 0;
  for (double end = engine.time().time + 45; engine.time().time < end && Count().text != "0";) {
    RunUntil(engine.time().time + 2);
    for (eng::SceneObject* candy : engine.scenes().findAllWithTag("Candy"))
      if (candy->activeInHierarchy()) {
        EXPECT_GE(candy->getComponent<eng::SpriteRenderer>()->bounds().size.y, 0.8f * icon);
        break;
      }
    int left = std::stoi(Count().text);
    EXPECT_NEAR(jar->fullness(), 1 - left / 100.0f, 0.011f);
    float height = pile->activeInHierarchy() ? pile->getComponent<eng::SpriteRenderer>()->bounds().size.y : 0;
    EXPECT_GE(height, lastHeight) << "the pile only grows";
    lastHeight = height;
    ++looks;
  }
  Pointer(eng::PointerPhase::Up, p);
  EXPECT_GT(looks, 3);
  ASSERT_EQ(Count().text, "0");
  EXPECT_FLOAT_EQ(jar->fullness(), 1);
}

}  // namespace
