#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "render_test_util.h"

using namespace rendertest;

namespace {
eng::ParticleSystem* MakeSystem(Rig& rig) {
  rig.load("render/sorting.json");
  eng::SceneObject* holder = rig.find("Group/InGroupTop");
  auto* ps = holder->addComponent<eng::ParticleSystem>();
  ps->duration = 1;
  ps->startLifetime = 0.5f;
  ps->startSpeed = 2;
  ps->gravity = 4;
  ps->rateOverTime = 10;
  ps->bursts = {{0.5f, 7}, {0, 5}};
  return ps;
}
}  // namespace

TEST(Particles, BurstsRateLifetimeAndStop) {
  Rig rig(false);
  auto* ps = MakeSystem(rig);
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 5);                 // the burst at 0 shows at once
  for (int i = 0; i < 31; ++i) ps->simulate(0.01f);  // t = 0.31: 3 from the rate
  EXPECT_EQ(ps->particleCount(), 8);
  for (int i = 0; i < 25; ++i) ps->simulate(0.01f);  // t = 0.56: the first burst died, the second came
  EXPECT_EQ(ps->particleCount(), 5 + 7);
  for (int i = 0; i < 50; ++i) ps->simulate(0.01f);  // t = 1.05: one cycle, not looping
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isAlive());
  for (int i = 0; i < 60; ++i) ps->simulate(0.01f);
  EXPECT_FALSE(ps->isAlive());
  // Gravity pulls particles down over their life.
  ps->Restart();
  float vy0 = ps->particles()[0].velocity.y;
  ps->simulate(0.1f);
  EXPECT_NEAR(ps->particles()[0].velocity.y, vy0 - 0.4f, 1e-4f);
  ps->Stop();
  size_t n = ps->particleCount();
  ps->simulate(0.1f);
  EXPECT_EQ(static_cast<size_t>(ps->particleCount()), n);  // stopped: no new ones, old ones live on
}

// Effects draw from their own generator: the same object path gives the same particles, and
// the game's seeded stream (shelf lists, sections) reads exactly as if no effect had played.
TEST(Particles, SameSceneSamePathSameParticlesAndTheGamesDrawsUntouched) {
  constexpr uint64_t kSeed = 42;
  auto gameDraws = [] {
    std::vector<uint64_t> d;
    for (int i = 0; i < 8; ++i) d.push_back(eng::Random::Next());
    return d;
  };
  eng::Random::Seed(kSeed);
  const std::vector<uint64_t> withoutEffects = gameDraws();

  std::vector<float> first;
  for (int run = 0; run < 2; ++run) {
    eng::Random::Seed(kSeed);
    Rig rig(false);
    auto* ps = MakeSystem(rig);
    ps->spreadAngle = 360;
    ps->Play();
    ps->simulate(0.2f);
    ps->Restart();
    ps->simulate(0.2f);
    EXPECT_EQ(gameDraws(), withoutEffects) << "playing an effect moved the game's draws";
    std::vector<float> xs;
    for (auto& p : ps->particles()) xs.push_back(p.position.x);
    ASSERT_GT(xs.size(), 2u);
    if (run == 0)
      first = xs;
    else
      EXPECT_EQ(xs, first);
  }
}

TEST(Particles, FirstEffectOnTheItemOrUnderIt) {
  Rig rig(false);
  rig.load("render/sorting.json");
  eng::SceneObject* group = rig.find("Group");
  EXPECT_EQ(eng::FindParticleSystem(*group), nullptr);
  auto* deep = rig.find("Group/InGroupBottom")->addComponent<eng::ParticleSystem>();
  EXPECT_EQ(eng::FindParticleSystem(*group), deep);
  auto* own = group->addComponent<eng::ParticleSystem>();
  EXPECT_EQ(eng::FindParticleSystem(*group), own);
  // Scenes start effects by name.
  EXPECT_TRUE(rig.engine->sendMessage(group, "Play"));
  EXPECT_TRUE(own->isPlaying());
}
