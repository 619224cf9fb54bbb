/*
 * Plays animation clips by stepping the engine through chosen time slices and compares positions,
 * angles, active flags and event calls with values worked out by hand. The fixture sets the asset
 * folders, installs the animation module and registers the event receiver before it loads the
 * scene that uses them. Its tests cover players that stop, loop or swing back, and an animator
 * that runs while it is enabled. Two tests outside the fixture check the time wrapping by itself
 * and the ways a clip can fail to load.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_player.h"
#include "engine/animation/install.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/scene_object.h"

using eng::SceneObject;
using eng::WrapMode;

namespace {

// Receives clip events and keeps their numbers in the order they came, so a missed, doubled or
// misplaced event shows in the list. Reflect publishes Ring under its name, which is how an event
// finds the method.
class BellCounter : public eng::Component {
 public:
  std::vector<int> rings;
  void Ring(int n) { rings.push_back(n); }
  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.method("Ring", &BellCounter::Ring);
  }
};

class Animation : public ::testing::Test {
 protected:
  eng::Engine engine;
  void SetUp() override {
    std::string dir = std::string(SUPERMARKET_TEST_FIXTURES) + "/animation";
    eng::Paths::SetAssetFolders(dir, dir);
    eng::InstallAnimation(engine);
    // The type has to be known before the scene file is read, because components are built from
    // their names there.
    engine.types().add<BellCounter>("BellCounter");
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneFile(dir + "/player.json", "Test", 0, &error)) << error;
  }
  // The path must exist: player() uses the result without checking it for null.
  SceneObject* obj(const std::string& path) { return engine.scenes().active()->findPath(path); }
  eng::AnimationPlayer* player(const std::string& path) {
    return obj(path)->getComponent<eng::AnimationPlayer>();
  }
};

TEST_F(Animation, ClipKeyframesApplyAtTheirTimes) {
  SceneObject* cart = obj("Cart");
  // Nothing calls Play, so the clip runs from the scene's start. It moves the cart 2 units and
  // turns the arm 90 degrees in one second, and a quarter of that is 0.5 and 22.5.
  engine.step(0.25f);
  EXPECT_NEAR(cart->transform().localPosition().x, 0.5f, 1e-4f);
  EXPECT_NEAR(obj("Cart/Arm")->transform().localEulerAngles().z, 22.5f, 1e-3f);
  EXPECT_TRUE(obj("Cart/Arm/Light")->activeSelf());
  EXPECT_EQ(cart->transform().localScale(), (eng::Vec3{1, 1, 1}));  // before its first key: the first value
  engine.step(0.5f);                                                // 0.75 s
  EXPECT_NEAR(cart->transform().localPosition().x, 1.5f, 1e-4f);
  EXPECT_FALSE(obj("Cart/Arm/Light")->activeSelf());  // held from the 0.5 s key
  EXPECT_NEAR(cart->transform().localScale().y, 2.0f, 1e-4f);
  EXPECT_TRUE(player("Cart")->isPlaying());
  engine.step(0.5f);  // past the end of a Once clip: the last pose, stopped
  EXPECT_NEAR(cart->transform().localPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(obj("Cart/Arm")->transform().localEulerAngles().z, 90.0f, 1e-3f);
  EXPECT_FALSE(player("Cart")->isPlaying());
}

TEST(WrapTime, OnceLoopAndPingPong) {
  // All cases use a length of 1. Once holds 1.5 at the end and finishes. Loop keeps the remainder,
  // so 3.0 gives 0, the start of a lap and not the end of one. PingPong repeats every two lengths:
  // 1.25 is read backwards as 2 - 1.25 = 0.75, and 2.25 is 0.25 into the next round trip.
  struct Case {
    WrapMode mode;
    float elapsed, expected;
    bool finished;
  } cases[] = {
      {WrapMode::Once, 0.4f, 0.4f, false},       {WrapMode::Once, 1.5f, 1.0f, true},
      {WrapMode::Loop, 1.25f, 0.25f, false},     {WrapMode::Loop, 3.0f, 0.0f, false},
      {WrapMode::PingPong, 0.75f, 0.75f, false}, {WrapMode::PingPong, 1.25f, 0.75f, false},
      {WrapMode::PingPong, 2.25f, 0.25f, false},
  };
  for (const Case& c : cases) {
    bool finished = false;
    EXPECT_NEAR(eng::WrapTime(c.elapsed, 1.0f, c.mode, finished), c.expected, 1e-5f)
        << static_cast<int>(c.mode) << " at " << c.elapsed;
    EXPECT_EQ(finished, c.finished);
  }
}

TEST_F(Animation, PlayerWrapModeOverridesTheClipAndPlayByNameSwitchesClips) {
  eng::AnimationPlayer* p = player("Cart");
  // The clip alone would stop at its end, as the Once test above shows; the player's own mode
  // wins.
  p->wrapMode = WrapMode::PingPong;
  ASSERT_TRUE(p->Play("slide"));
  engine.step(0.5f);
  engine.step(0.75f);  // 1.25 s: on the way back
  // Clip time 0.75 on the way back times 2 units gives 1.5, where a Once clip would rest at 2.
  EXPECT_NEAR(obj("Cart")->transform().localPosition().x, 1.5f, 1e-4f);
  EXPECT_TRUE(p->isPlaying("slide"));
  ASSERT_TRUE(p->Play("bell"));
  EXPECT_EQ(p->clip->name, "bell");
  p->Stop();
  EXPECT_FALSE(p->isPlaying());
  eng::LogCapture log;
  // An unknown name is refused with false and a log line, not an exception.
  EXPECT_FALSE(p->Play("Walking_in"));
  EXPECT_TRUE(log.contains("has no clip Walking_in"));
}

TEST_F(Animation, EventsCallTheirMethodEachTimePlayPassesThem) {
  player("Bell")->Play();
  // Events are due at 0, 0.5, 1, 1.5, 2 and 2.5 s. Stopping a tenth of a second after the last
  // keeps rounding in the small steps from deciding the result.
  for (int i = 0; i < 156; ++i) engine.step(1 / 60.f);  // 2.6 s of a 1 s loop
  // The 0 s event at the start and at each new lap; the 0.5 s one in each lap.
  EXPECT_EQ(obj("Bell")->getComponent<BellCounter>()->rings, (std::vector<int>{10, 2, 10, 2, 10, 2}));
}

TEST_F(Animation, AnimatorLoopsWhileEnabledAtItsSpeed) {
  SceneObject* stripes = obj("Belt/Stripes");
  auto* animator = obj("Belt")->getComponent<eng::Animator>();
  engine.step(0.25f);
  EXPECT_NEAR(stripes->transform().localPosition().x, 0.5f, 1e-4f);
  engine.step(0.5f);  // 0.75 s: second lap, halfway
  EXPECT_NEAR(stripes->transform().localPosition().x, 0.5f, 1e-4f);
  animator->setEnabled(false);
  engine.step(0.1f);
  EXPECT_NEAR(stripes->transform().localPosition().x, 0.5f, 1e-4f);  // the belt stands still
  animator->speed = 2;
  animator->setEnabled(true);
  engine.step(0.1f);  // 0.2 s of clip time
  // A lap lasts 0.5 s and moves 1 unit. Disabling kept the clip time at 0.25 s, so the belt goes
  // on from there: 0.25 + 0.1 x 2 = 0.45 s, which is 0.9. A restart from zero would give 0.4.
  EXPECT_NEAR(stripes->transform().localPosition().x, 0.9f, 1e-4f);
}

TEST(AnimationClipFile, MissingOrDamagedClipsAreLoadErrors) {
  eng::Engine engine;
  std::string dir = std::string(SUPERMARKET_TEST_FIXTURES) + "/animation";
  eng::Paths::SetAssetFolders(dir, dir);
  eng::InstallAnimation(engine);
  eng::LogCapture log;
  // The two failures are reported differently: a missing clip gives null and a log line, while a
  // track with an unknown property throws LoadError.
  EXPECT_EQ(eng::AnimationClip::Load("no_such_clip"), nullptr);
  EXPECT_TRUE(log.contains("Animation clip no_such_clip not found"));
  EXPECT_THROW(eng::AnimationClip::FromJson("bad", eng::json::parse(R"({"tracks": [{"property": "wobble",
      "keys": [{"time": 0, "value": 1}]}]})")),
               eng::LoadError);
}

}  // namespace
