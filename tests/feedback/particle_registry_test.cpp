// The particle-effect registry in a real scene: each operation starts its own effect or clip,
// touches place effects on the game's plane, and one player means the last clip wins.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "audio/audio_test_util.h"
#include "effect_names.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/install.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/install.h"
#include "engine/ui/button.h"
#include "engine/ui/install.h"
#include "feedback/register_feedback_particles.h"
#include "feedback/tovrin_particle.h"

namespace {

using eng::ParticleSystem;

using feedbacktest::kEffects;

// The clips, the engine and the loaded scene are set up anew for each test, so no touch, clip or
// running effect carries over from one test to the next.
class ParticleRegistry : public ::testing::Test {
 protected:
  // Declared before the engine, so it is destroyed after it: the folder object outlives whatever
  // still uses its clips.
  audiotest::AssetFolder assets;
  eng::Engine engine;
  TovrinParticle* registry = nullptr;

  void SetUp() override {
    for (const char* c :
         {"light_on", "light_off", "vo_blowr", "vo_boom", "vo_dust_remover", "vo_paintbrush", "vo_shower",
          "vo_spider_boom", "vo_spounge", "vo_viper", "vo_pluck_leaves", "vo_put_strawberry"})
      assets.write(std::string("sounds/clip_") + c + ".wav", audiotest::SineWav(440, 1.0f));
    for (const char* c : {"tap_a", "tap_b", "pop", "cheer"})
      assets.write(std::string("sounds/") + c + ".wav", audiotest::SineWav(550, 1.0f));
    eng::InstallRender(engine, audiotest::Headless());
    eng::InstallUI(engine);
    eng::InstallAudio(engine, audiotest::Headless());
    // Has to come before the load, because the scene holds a TovrinParticle that the loader must
    // be able to create.
    RegisterFeedbackParticles(engine.types());
    std::string error;
    // A fatal failure here or below ends SetUp, and gtest then skips the test body, so no test
    // runs with a null registry or player.
    ASSERT_TRUE(engine.scenes().loadSceneFile(
        std::string(SUPERMARKET_TEST_FIXTURES) + "/feedback/particles.json", "Particles", 0, &error))
        << error;
    engine.step(1 / 60.f);  // Start finds the player
    registry = engine.scenes().find("Effects")->getComponent<TovrinParticle>();
    ASSERT_NE(registry, nullptr);
    ASSERT_NE(registry->controller(), nullptr);
  }
  ParticleSystem* effect(const std::string& name) {
    return engine.scenes().find("Effects/" + name)->getComponent<ParticleSystem>();
  }
  // No engine time passes between most calls, so an effect would go on playing into the next
  // check. Clearing first makes playing() report just what the next operation started.
  void clearAll() {
    for (const char* e : kEffects) {
      effect(e)->Stop();
      effect(e)->Clear();
    }
  }
  // Returns the exact set, so a comparison fails on an extra effect as well as on a missing one.
  std::set<std::string> playing() {
    std::set<std::string> out;
    for (const char* e : kEffects)
      if (effect(e)->isPlaying()) out.insert(e);
    return out;
  }
  // Goes through the engine by method name rather than a direct C++ call, so an operation that is
  // not registered fails here. The assertion leaves only this helper; the test body carries on
  // after it.
  void call(const char* op) { ASSERT_TRUE(engine.callMethod(registry, op)) << op; }
};

TEST_F(ParticleRegistry, EachEffectOperationStartsOnlyItsEffect) {
  const std::map<std::string, std::string> table = {{"P_Star_1", "Star_1"},
                                                    {"P_Star_2", "Star_2"},
                                                    {"superb_part", "superb_partticle"},
                                                    {"P_Hit", "hit"},
                                                    {"P_End_Particle", "End_Particle"},
                                                    {"P_Gud_1", "gud_1"},
                                                    {"P_Gud_2", "gud_2"},
                                                    {"P_Magic_Wall", "magic_wall"},
                                                    {"P_Third", "part_thread"},
                                                    {"P_Complete", "complete"},
                                                    {"P_Fire_Cracker_Boom_Long", "fire_cracker_boom_Long"},
                                                    {"P_Fire_Cracker_Boom", "fire_cracker_boom"},
                                                    {"P_V_FX_Thin_Star", "vfx_thin_star"},
                                                    {"P_V_FX_Thick_Star", "vfx_thick_star"},
                                                    {"P_Hit_Place", "hit"},
                                                    {"P_Hit_Boom", "hit_boom"}};
  // Without the clearing, P_Star_2 would be judged against {Star_1, Star_2}, since the effect of
  // the row before is still playing.
  for (const auto& [op, fx] : table) {
    clearAll();
    call(op.c_str());
    EXPECT_EQ(playing(), std::set<std::string>{fx}) << op;
  }
  // The scene's own binding reaches the registry by name.
  clearAll();
  engine.scenes().find("Star Button")->getComponent<eng::Button>()->click();
  EXPECT_EQ(playing(), std::set<std::string>{"Star_1"});
}

TEST_F(ParticleRegistry, RandomEffectIsOneOfItsFive) {
  const std::set<std::string> five = {"Star_1", "Star_2", "superb_partticle", "hit", "End_Particle"};
  std::set<std::string> seen;
  // The fixed seed makes the draws repeatable. With five equally likely effects, the chance that
  // 200 draws miss one is about 5 * 0.8^200, or 2e-19.
  eng::Random::Seed(7);
  for (int i = 0; i < 200; ++i) {
    clearAll();
    registry->P_Random();
    std::set<std::string> now = playing();
    // Fatal on purpose: dereferencing begin() of an empty set below would be undefined.
    ASSERT_EQ(now.size(), 1u);
    EXPECT_TRUE(five.count(*now.begin())) << *now.begin();
    seen.insert(*now.begin());
  }
  EXPECT_EQ(seen, five);
}

TEST_F(ParticleRegistry, TouchPlacementLandsOnTheGamePlane) {
  ParticleSystem* boom = effect("hit_boom");
  // Before any touch was stored, the boom goes to the world origin and does not start.
  registry->P_Hit_Boom_S();
  EXPECT_EQ(boom->transform().position(), (eng::Vec3{0, 0, 0}));
  EXPECT_FALSE(boom->isPlaying());

  // The camera sits at (3, 1, -25): screen centre is world (3, 1); one pixel is 10/720 units.
  engine.input().onPointer({eng::PointerPhase::Down, {640 + 72, 360 - 144}, 0});
  registry->P_Hit_Place();
  // The touch is 72 pixels right of the centre and 144 above it, as screen y grows downwards. That
  // is 72 * 10/720 = 1 and 144 * 10/720 = 2 units, so the effect belongs at (3 + 1, 1 + 2) = (4,
  // 3).
  eng::Vec3 p = effect("hit")->transform().position();
  EXPECT_NEAR(p.x, 4, 1e-3);
  EXPECT_NEAR(p.y, 3, 1e-3);
  // Exactly 0 and not the camera's -25: an effect left at the camera's depth would not be on the
  // game's plane.
  EXPECT_EQ(p.z, 0);
  EXPECT_EQ(registry->lastTouch().z, 0);

  registry->P_Hit_Boom_S();  // reuses the stored touch
  EXPECT_NEAR(boom->transform().position().x, 4, 1e-3);
  EXPECT_NEAR(boom->transform().position().y, 3, 1e-3);
  EXPECT_EQ(boom->transform().position().z, 0);
  // P_Hit_Boom_S only places the effect, with or without a stored touch; P_Hit_Boom in the table
  // above is the operation that starts it.
  EXPECT_FALSE(boom->isPlaying());
}

TEST_F(ParticleRegistry, OnePlayerTheLastClipCutsTheFirstAndStopClears) {
  eng::AudioSource* player = registry->controller();
  call("b_light_on");
  // Lets the first clip get 0.2 s in. Otherwise the time check below could not tell a restart from
  // a player that kept its old position.
  audiotest::Steps(engine, 0.2f);
  call("v_o_viper");
  EXPECT_EQ(player->clip->name(), "clip_vo_viper");
  EXPECT_TRUE(player->isPlaying());
  EXPECT_LT(player->time(), 0.05f) << "the second clip starts over from its beginning";

  call("StopSound");
  EXPECT_FALSE(player->isPlaying());
  // Stopping also drops the clip, so player->clip must not be dereferenced again until another
  // operation has set one.
  EXPECT_EQ(player->clip, nullptr);

  // After a stop the next clip is heard again.
  auto* audio = engine.service<eng::AudioSystem>();
  call("v_o_put_strawberry");
  audio->startCapture();
  audiotest::Steps(engine, 0.3f);
  // The measured window, 0.05 to 0.25 s, lies inside the 0.3 s stepped since the capture began; a
  // silent player would give a level near 0.
  EXPECT_GT(audiotest::Rms(audio->takeCapture(), audio->sampleRate(), 0.05f, 0.25f), 0.05f);
  EXPECT_EQ(player->clip->name(), "clip_vo_put_strawberry");
}

TEST_F(ParticleRegistry, RandomClipListsPlayOnTheSamePlayerAndClicksAreLogged) {
  eng::LogCapture log;
  call("Click_s");
  // The click list offers two clips and the pick is random, so either name will do. The other two
  // lists are expected to give one known clip each.
  EXPECT_TRUE(log.contains("tap_a") || log.contains("tap_b")) << log.text();
  call("Celebration_s");
  EXPECT_EQ(registry->controller()->clip->name(), "cheer");
  call("Part_s");
  EXPECT_EQ(registry->controller()->clip->name(), "pop");

  registry->celebrationSounds.clear();  // scene data that breaks the rule: refused, not a crash
  call("Celebration_s");
  EXPECT_TRUE(log.contains("TovrinParticle: celebrationSounds is empty"));
  // The refused call leaves the player as Part_s set it.
  EXPECT_EQ(registry->controller()->clip->name(), "pop");
}

TEST_F(ParticleRegistry, TheFirstRegistryStaysTheInstance) {
  EXPECT_EQ(TovrinParticle::Instance(), registry);
  // The second registry is added while the first is alive, so a constructor or start hook that
  // simply overwrote the instance would show up here.
  auto* second = engine.scenes().find("Star Button")->addComponent<TovrinParticle>();
  EXPECT_NE(second, registry);
  EXPECT_EQ(TovrinParticle::Instance(), registry);
}

}  // namespace
