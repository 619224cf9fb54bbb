// The grown-ups' choices in the played store: reduced motion, shorter waits and the
// play-time limit, each set in the preference file before the store starts.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/animation/animation_player.h"
#include "engine/core/preferences.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "feedback/audio_manager.h"
#include "feedback/play_time_limit.h"
#include "store/street_player.h"
#include "store/visit_goodbye.h"

using namespace storetest;

namespace {

// Plays the store from a preference file written by each test, and checks what the grown-ups'
// choices change: motion, waits and the end of the visit. StartWith must come first in a test,
// because SetUp loads nothing and the other helpers read the running scene. The two parameterised
// fixtures play the same steps with and without the preference, so the usual run shows that the
// measurement would notice the effect. The play-time tests instead drive the stored count of
// seconds over the limit and follow the visit from the goodbye to the menu.
class GrownUpStore : public StreetPlayer {
 protected:
  std::filesystem::path temp;

  void SetUp() override {}  // each test writes its preferences first, then starts the store
  void TearDown() override {
    StreetPlayer::TearDown();
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(temp, ec);
  }
  // The order matters: the data folder is set and the file written before Reload, and the store
  // loads only after that, so it starts with these choices. The process id and test name keep test
  // processes running side by side out of each other's folders.
  void StartWith(const std::string& prefs, unsigned long long seed = 1) {
    temp = std::filesystem::temp_directory_path() /
           ("grown_ups_store_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(temp);
    // A parameterised test's name contains a slash, as in "/Shorter", so the path can be two new
    // levels deep.
    std::filesystem::create_directories(temp);
    eng::Paths::SetDataFolder(temp.string());
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // Reload.
    std::ofstream(temp / "prefs.json") << prefs;
    eng::Preferences::Reload();
    Load(seed);
  }
  // Hidden ones too.
  eng::SceneObject* Part(const std::string& path) {
    eng::SceneObject* o = engine.scenes().active()->findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // Gives the smallest section number that is not on the list: with 0, 1 and 3 listed it is 2.
  int Unlisted() {
    const auto& listed = controller().gamePlayItem.remainingScene;
    int s = 0;
    while (std::find(listed.begin(), listed.end(), s) != listed.end()) ++s;
    return s;
  }
  // The first listed shelf section (a list of items to tap).
  int ListedShelf() {
    for (int s : controller().gamePlayItem.remainingScene)
      if (s == 2 || s == 3 || s == 5) return s;
    // Marks the test failed but lets it run on, so a section number still has to be returned.
    ADD_FAILURE() << "no shelf section listed";
    return 2;
  }
};

// Degrees away from the nearest full turn, 0 to 180. An angle of 350 gives 10, so a small tilt to
// either side reads as small.
float Off(float z) { return std::abs(std::remainder(z, 360.0f)); }

class CalmStore : public GrownUpStore, public ::testing::WithParamInterface<bool> {};

TEST_P(CalmStore, ReducedMotionLeavesNoShakeOnAWrongPickAndNoBlinkingLight) {
  const bool calm = GetParam();
  {
    StartWith(calm ? R"({"reducedMotion": 1})" : "{}");
    RunUntil(17);
    eng::SceneObject* sign = Sign(Unlisted());
    WalkTo(sign->transform().position().x);
    // Counted before the tap, so only the refusal this tap causes is checked.
    int refusals = log.count("Wrong Scene : Not Require");
    Tap(sign);
    EXPECT_EQ(log.count("Wrong Scene : Not Require"), refusals + 1) << "the refusal is the same";
    // A wobble swings back through upright, so the widest tilt of all frames is kept, not the last
    // one.
    float widest = 0;
    for (double end = engine.time().time + 0.7; engine.time().time < end; engine.step(kFrame))
      widest = std::max(widest, Off(sign->transform().localEulerAngles().z));
    if (calm)
      EXPECT_EQ(widest, 0.0f) << "no wobble";
    else
      EXPECT_GT(widest, 5.0f);
    // The ceiling lights blink every 6 s as usual, not with reduced motion.
    bool blinked = false;
    // 13 s is longer than two 6 s intervals, so a blink falls inside whatever the phase at the
    // start.
    for (double end = engine.time().time + 13; engine.time().time < end; engine.step(kFrame))
      for (auto& light : controller().lightBlinkingAnim) blinked = blinked || (light && light->isPlaying());
    EXPECT_EQ(blinked, !calm);
    // Gentler effects: every store effect's first burst is halved (rounded up), and no
    // particle leaves faster than half the fastest start speed.
    eng::SceneObject* effects = Part("Main Camera/Particles");
    int checked = 0;
    for (int i = 0; i < effects->childCount(); ++i) {
      auto* ps = effects->child(i)->getComponent<eng::ParticleSystem>();
      // Effects without a burst at time 0 are skipped, since the count below is taken right after
      // Play.
      if (!ps || ps->bursts.empty() || ps->bursts.front().time > 0) continue;
      SCOPED_TRACE(effects->child(i)->name());
      // Particles left from earlier play would spoil the count, and no frame is stepped before it,
      // so later bursts add nothing.
      ps->Clear();
      ps->Play();
      int expected = 0;
      // Integer halving that rounds up: a burst of 5 gives 3, a burst of 4 gives 2. The sum is
      // then capped at the effect's maxParticles.
      for (const auto& b : ps->bursts)
        if (b.time <= 0) expected += calm ? (b.count + 1) / 2 : b.count;
      EXPECT_EQ(ps->particleCount(), std::min(expected, ps->maxParticles));
      // With start speed 4 and randomness 0.25 the limit is 5 as usual and 2.5 with reduced
      // motion.
      float fastest = ps->startSpeed * (1 + ps->startSpeedRandomness) * (calm ? 0.5f : 1.0f);
      for (const auto& p : ps->particles())
        EXPECT_LE(std::hypot(p.velocity.x, p.velocity.y), fastest + 1e-3f);
      ps->Clear();
      ps->Stop();
      ++checked;
    }
    // Fails if every effect was skipped, when the loop would have proved nothing.
    EXPECT_GT(checked, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(AsUsualAndReduced, CalmStore, ::testing::Bool());

struct PaceCase {
  const char* prefs;
  // Seconds until the fade covers the screen, and the view's walk in world units per second.
  float fadeSeconds, walkSpeed;
};
class Pace : public GrownUpStore, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(Pace, ShorterWaitsHalveTheFadeAndQuickenTheWalk) {
  const PaceCase& c = GetParam();
  {
    StartWith(c.prefs);
    RunUntil(17);
    SelectionController& sc = controller();
    int s = sc.gamePlayItem.remainingScene.front();
    eng::SceneObject* slot = GridSlotOf(s);
    ASSERT_NE(slot, nullptr);
    eng::SceneObject* camera = Find("Main Camera");
    float x0 = camera->transform().position().x;
    Tap(slot);
    // The view walks at the pace; measured over a few frames once it moves.
    RunUntilTrue([&] { return camera->transform().position().x != x0; }, 2);
    float a = camera->transform().position().x;
    for (int i = 0; i < 6; ++i) engine.step(kFrame);
    float b = camera->transform().position().x;
    // Once the fade shows, the walk may have ended within the six frames and the average would
    // read low, so the speed is not judged.
    if (!FadeShown()) {
      EXPECT_NEAR(std::abs(b - a) / (6 * kFrame), c.walkSpeed, 0.2f);
    }
    ASSERT_TRUE(RunUntilTrue([&] { return FadeShown(); }, 20));
    // Timed from the first frame the fade shows until its image is full, so the walk before it
    // does not count.
    double shown = engine.time().time;
    ASSERT_TRUE(RunUntilTrue([&] { return sc.fadderImage->fillAmount >= 1; }, 5));
    EXPECT_NEAR(engine.time().time - shown, c.fadeSeconds, 0.05);
  }
}

INSTANTIATE_TEST_SUITE_P(AsUsualAndShorter, Pace,
                         ::testing::Values(PaceCase{"{}", 2, 6}, PaceCase{R"({"shorterWaits": 1})", 1, 12}),
                         [](const auto& info) {
                           return info.index ? std::string("Shorter") : std::string("AsUsual");
                         });

TEST_F(GrownUpStore, TheLimitEndsTheVisitAtTheStreetNeverInsideASection) {
  StartWith(R"({"playLimitMinutes": 10})");
  RunUntil(17);
  int s = ListedShelf();
  EnterBySign(s);
  EXPECT_GE(eng::Preferences::GetInt("playedSeconds"), 15) << "the store's time is counted and kept";
  // The limit passes while the child plays inside the section: the section goes on.
  eng::Preferences::SetInt("playedSeconds", 10 * 60 - 1);
  // The condition stays false, so this simply plays on for 3 s and carries the count from 599 past
  // the limit of 600.
  RunUntilTrue([] { return false; }, 3);
  ASSERT_TRUE(PlayTimeLimit::Reached());
  EXPECT_EQ(controller().activeSceneIndex, s);
  EXPECT_FALSE(log.contains("Play-time limit reached"));
  EXPECT_FALSE(Part("Goodbye/Panel")->activeSelf());

  FinishShelfSection(s);
  ASSERT_TRUE(
      RunUntilTrue([&] { return log.contains("Play-time limit reached: goodbye on the street"); }, 10));
  EXPECT_EQ(controller().activeSceneIndex, 7);
  EXPECT_TRUE(PlayTimeLimit::MenuWaits());
  // The street shows first, then the goodbye: the shopper waves over it.
  ASSERT_TRUE(RunUntilTrue([&] { return Part("Goodbye/Panel")->activeSelf(); }, 4));
  float widest = 0;
  eng::SceneObject* hand = Part("Goodbye/Panel/Hand");
  for (double end = engine.time().time + 1; engine.time().time < end; engine.step(kFrame))
    widest = std::max(widest, Off(hand->transform().localEulerAngles().z));
  EXPECT_GT(widest, 5.0f) << "the hand waves";
  // The goodbye takes every tap: the next section's sign does nothing.
  int next = -1;
  // Ends with the last listed section not yet completed, or -1 when none is left, and then there
  // is no tap to try.
  for (int l : controller().gamePlayItem.remainingScene)
    if (!controller().gamePlayItem.sceneItems[l].isCompleted) next = l;
  if (next >= 0) {
    // The sign stands in when the grid has no slot for the section.
    Tap(GridSlotOf(next) ? GridSlotOf(next) : Sign(next));
    EXPECT_EQ(controller().activeSceneIndex, 7);
  }
  ASSERT_TRUE(RunUntilTrue([&] { return engine.scenes().activeName() == "MainMenu"; }, 8));
  // Gives the menu a few frames to set itself up before its cover is looked up.
  RunUntilTrue([] { return false; }, 0.1);
  eng::SceneObject* cover = engine.scenes().active()->findPath("Canvas/Goodbye Cover");
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->activeInHierarchy()) << "the menu waits behind the gate";
}

TEST_F(GrownUpStore, AVisitAfterTheLimitSaysGoodbyeAfterTheWalkIn) {
  // 1300 s is already over the limit of 20 * 60 = 1200, and playedDay is today, so the limit has
  // passed before the visit starts.
  StartWith(R"({"playLimitMinutes": 20, "playedDay": ")" + PlayTimeLimit::Today() +
            R"(", "playedSeconds": 1300})");
  ASSERT_TRUE(RunUntilTrue([&] { return log.contains("Play-time limit reached"); }, 25));
  EXPECT_TRUE(controller().gamePlayItem.remainingScene.empty()) << "no new list is drawn";
  ASSERT_TRUE(RunUntilTrue([&] { return engine.scenes().activeName() == "MainMenu"; }, 10));
}

}  // namespace
