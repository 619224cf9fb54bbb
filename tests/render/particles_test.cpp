#include <algorithm>
#include <cmath>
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

// Paper pieces: each spins its own way, turns over (drawn narrower edge-on, never gone),
// sways and falls no faster than the air lets it; each takes a colour of the list.
TEST(Particles, PaperPiecesSpinTurnOverAndSettleUnderDrag) {
  Rig rig(false);
  auto* ps = MakeSystem(rig);
  ps->rateOverTime = 0;
  ps->bursts = {{0, 60}};
  ps->startLifetime = 10;
  ps->gravity = 8;
  ps->drag = 2;
  ps->spin = 200;
  ps->flutter = 1.5f;
  ps->sway = 0.3f;
  ps->startRotation = 360;
  ps->colors = {eng::Color(1, 0, 0, 1), eng::Color(0, 1, 0, 1), eng::Color(0, 0, 1, 1)};
  ps->startColor = ps->endColor = eng::Color::white();
  ps->Play();
  ASSERT_EQ(ps->particleCount(), 60);
  std::vector<float> rotation;
  for (auto& p : ps->particles()) rotation.push_back(p.rotation);
  float thinnest = 1, widest = 0;
  for (int i = 0; i < 300; ++i) {
    ps->simulate(0.01f);
    for (auto& p : ps->particles()) {
      thinnest = std::min(thinnest, ps->particleFacing(p));
      widest = std::max(widest, ps->particleFacing(p));
    }
  }
  int colours[3] = {0, 0, 0};
  for (size_t k = 0; k < ps->particles().size(); ++k) {
    const eng::Particle& p = ps->particles()[k];
    // 3 s of spin at 100 to 200 degrees a second, either way.
    float turned = std::fabs(p.rotation - rotation[k]);
    EXPECT_GE(turned, 299) << k;
    EXPECT_LE(turned, 601) << k;
    // Falling settles at gravity / drag (4 units a second), not 24 as in free fall.
    EXPECT_NEAR(p.velocity.y, -4, 0.1f) << k;
    eng::Color c = ps->particleColor(p);
    EXPECT_EQ(c.a, 1);
    colours[c.r > 0.5f ? 0 : c.g > 0.5f ? 1 : 2]++;
    // The drawn corners: a rectangle of the piece's size, as wide as it faces.
    auto q = ps->particleCorners(p);
    EXPECT_NEAR((q[1] - q[0]).length(), ps->particleSize(p) * ps->particleFacing(p), 1e-4f);
    EXPECT_NEAR((q[3] - q[0]).length(), ps->particleSize(p), 1e-4f);
    EXPECT_NEAR((q[1] - q[0]).x * (q[3] - q[0]).x + (q[1] - q[0]).y * (q[3] - q[0]).y, 0, 1e-4f);
  }
  for (int n : colours) EXPECT_GT(n, 5);
  EXPECT_LT(thinnest, 0.3f);
  EXPECT_GE(thinnest, 0.15f);
  EXPECT_GT(widest, 0.95f);
}
