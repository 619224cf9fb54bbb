// The particle registry as the store ships it: every effect is real content, every clip it
// names exists and decodes, and the store's moments (a right item, a finished list, the coin)
// reach its operations through the scene's cues and shows.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "effect_names.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "feedback/celebration.h"
#include "feedback/tovrin_particle.h"
#include "store/store_scene.h"

using namespace storetest;

namespace {

using feedbacktest::kEffects;

// Paper confetti as the parties throw it, read from a shower that has been falling a while:
// bright colours of several kinds, strips, streamers and stars, every piece fully opaque,
// turned every way and turning over, falling slowed by the air.
void ExpectPaperConfetti(const eng::ParticleSystem& ps) {
  SCOPED_TRACE(ps.gameObject().path());
  ASSERT_GE(ps.particleCount(), 20);
  std::set<std::string> sprites;
  std::set<std::tuple<int, int, int>> colours;
  bool streamer = false, star = false;
  int seeThrough = 0, tooFast = 0;
  float lowRotation = 1e9f, highRotation = -1e9f, thinnest = 1, widest = 0;
  for (const eng::Particle& p : ps.particles()) {
    eng::Color c = ps.particleColor(p);
    seeThrough += c.a < 1;
    colours.insert({static_cast<int>(c.r * 8), static_cast<int>(c.g * 8), static_cast<int>(c.b * 8)});
    const eng::Sprite* s = ps.particleSprite(p);
    ASSERT_NE(s, nullptr);
    sprites.insert(s->name());
    streamer |= s->size().x >= 3 * s->size().y;
    star |= s->name().find("star") != std::string::npos;
    lowRotation = std::min(lowRotation, p.rotation);
    highRotation = std::max(highRotation, p.rotation);
    thinnest = std::min(thinnest, ps.particleFacing(p));
    widest = std::max(widest, ps.particleFacing(p));
    // The air holds the fall back: what is left of the throw, plus a fall that settles at
    // gravity against drag (free fall would be gravity times the age).
    float throwLeft = ps.startSpeed * (1 + ps.startSpeedRandomness) * std::exp(-ps.drag * p.age);
    tooFast += p.velocity.y < -ps.gravity / std::max(ps.drag, 1e-3f) - throwLeft - 0.05f;
  }
  EXPECT_EQ(seeThrough, 0) << "confetti is paper, never see-through";
  EXPECT_EQ(tooFast, 0);
  EXPECT_GE(colours.size(), 5u) << "mixed colours";
  EXPECT_GE(sprites.size(), 3u);
  EXPECT_TRUE(streamer) << "streamers";
  EXPECT_TRUE(star) << "stars";
  EXPECT_GT(highRotation - lowRotation, 180) << "pieces lie every way";
  EXPECT_LT(thinnest, 0.5f) << "pieces turn over";
  EXPECT_GT(widest, 0.9f);
  EXPECT_GT(ps.drag, 0);
}

class StoreParticles : public StoreScene {
 protected:
  TovrinParticle& registry() {
    TovrinParticle* r = TovrinParticle::Instance();
    EXPECT_NE(r, nullptr);
    return *r;
  }
  eng::ParticleSystem* effect(const std::string& name) {
    eng::SceneObject* o = Find("Main Camera/Particles/" + name);
    return o ? o->getComponent<eng::ParticleSystem>() : nullptr;
  }
  void Tap(eng::SceneObject* obj) {
    eng::Vec2 p = ScreenPoint(engine, obj);
    Pointer(eng::PointerPhase::Down, p);
    Pointer(eng::PointerPhase::Up, p);
  }
  // Steps `seconds`, noting every effect that started and every clip the registry played.
  void Watch(double seconds) {
    double end = engine.time().time + seconds;
    while (engine.time().time < end) {
      engine.step(kFrame);
      for (const std::string e : kEffects)
        if (effect(e)->isPlaying()) started.insert(e);
      if (eng::AudioSource* p = registry().controller(); p && p->clip && p->isPlaying())
        played.insert(p->clip->name());
    }
  }
  std::set<std::string> started, played;
};

TEST_F(StoreParticles, EveryEffectEmitsAndEveryClipTheRegistryNamesDecodes) {
  TovrinParticle& r = registry();
  EXPECT_EQ(r.gameObject().path(), "Main Camera/Particles");
  EXPECT_FALSE(log.contains("not found")) << log.text();

  // Each effect, started on its own, puts particles on screen and ends by itself.
  for (const std::string name : kEffects) {
    SCOPED_TRACE(name);
    eng::ParticleSystem* p = effect(name);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->looping);
    p->Play();
    p->simulate(0.3f);
    EXPECT_GT(p->particleCount(), 3);
    for (float t = 0.3f; t < p->duration + p->startLifetime + 0.1f; t += kFrame) p->simulate(kFrame);
    EXPECT_FALSE(p->isAlive());
  }

  const std::map<std::string, const eng::AudioClipRef*> clips = {{"TelePhone", &r.TelePhone},
                                                                 {"printer", &r.printer},
                                                                 {"light_on", &r.light_on},
                                                                 {"light_off", &r.light_off},
                                                                 {"vo_blowr", &r.vo_blowr},
                                                                 {"vo_boom", &r.vo_boom},
                                                                 {"vo_dust_remover", &r.vo_dust_remover},
                                                                 {"vo_paintbrush", &r.vo_paintbrush},
                                                                 {"vo_shower", &r.vo_shower},
                                                                 {"vo_spider_boom", &r.vo_spider_boom},
                                                                 {"vo_spounge", &r.vo_spounge},
                                                                 {"vo_viper", &r.vo_viper},
                                                                 {"vo_pluck_leaves", &r.vo_pluck_leaves},
                                                                 {"vo_put_strawberry", &r.vo_put_strawberry}};
  std::vector<std::pair<std::string, eng::AudioClipRef>> all;
  for (const auto& [field, clip] : clips) all.emplace_back(field, *clip);
  for (const auto* list : {&r.clickSound, &r.particleSounds, &r.celebrationSounds}) {
    EXPECT_GE(list->size(), 2u);
    for (const auto& clip : *list) all.emplace_back("a random list", clip);
  }
  for (const auto& [field, clip] : all) {
    SCOPED_TRACE(field);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.05f) << clip->name();
    EXPECT_LT(clip->length(), 6.0f) << clip->name();
  }
}

class StoreParticlesInTheDairy : public StoreParticles {
 protected:
  void SetUp() override {
    // A visit that lists the dairy (2) in the grid's first slot.
    static const unsigned long long seed =
        SeedWhere([](const DrawnVisit& v) { return !v.sections.empty() && v.sections[0] == 2; });
    Load(seed);
  }
};

TEST_F(StoreParticlesInTheDairy, ARightItemSparklesAtTheTapAndAFinishedListCelebrates) {
  RunUntil(17);
  Tap(Find("Canvas/Section Grid/Slot 0"));
  SelectionController& c = controller();
  for (int i = 0; i < 60 * 20 && c.activeSceneIndex != 2; ++i) engine.step(kFrame);
  ASSERT_EQ(c.activeSceneIndex, 2);
  RunUntil(engine.time().time + 4.2);  // the fade has uncovered the section
  SceneData& dairy = c.gamePlayItem.sceneItems[2];
  std::vector<int> wanted = dairy.remainingObjs;
  ASSERT_FALSE(wanted.empty());

  // A wrong item raises no cue.
  for (size_t k = 0; k < dairy.sceneItems.size(); ++k)
    if (std::find(wanted.begin(), wanted.end(), static_cast<int>(k)) == wanted.end()) {
      Tap(dairy.sceneItems[k].get());
      break;
    }
  EXPECT_FALSE(log.contains("Effect cue : Right Item"));

  // A right item: the sparkle starts where the finger is, on the game's plane.
  eng::SceneObject* first = dairy.sceneItems[static_cast<size_t>(wanted[0])].get();
  eng::Vec2 at = ScreenPoint(engine, first);
  eng::Vec3 world = eng::Camera::main()->screenToWorldPoint(at);
  Tap(first);
  EXPECT_TRUE(log.contains("Effect cue : Right Item"));
  EXPECT_TRUE(effect("hit")->isPlaying());
  EXPECT_NEAR(effect("hit")->transform().position().x, world.x, 1e-3);
  EXPECT_NEAR(effect("hit")->transform().position().y, world.y, 1e-3);
  EXPECT_EQ(effect("hit")->transform().position().z, 0);
  const std::vector<eng::AudioClipRef>& taps = registry().clickSound;
  EXPECT_NE(std::find(taps.begin(), taps.end(), registry().controller()->clip), taps.end());
  EXPECT_TRUE(log.contains("Click sound : " + registry().controller()->clip->name()));
  EXPECT_FALSE(log.contains("Effect cue : List Done"));

  // Half a second apart, as a child taps: the items land after the list is already empty.
  for (size_t k = 1; k < wanted.size(); ++k) {
    RunUntil(engine.time().time + 0.5);
    Tap(dairy.sceneItems[static_cast<size_t>(wanted[k])].get());
  }
  started.clear();
  Watch(1.05);  // the last item lands in the cart
  EXPECT_EQ(log.count("Effect cue : List Done"), 1);
  // And confetti rains over the whole shelf.
  eng::SceneObject* rain = Find("Sections/Effects/List Party");
  ASSERT_NE(rain, nullptr);
  ASSERT_GE(rain->childCount(), 2);
  for (int k = 0; k < rain->childCount(); ++k)
    EXPECT_TRUE(rain->child(k)->getComponent<eng::ParticleSystem>()->isPlaying()) << rain->child(k)->name();
  Watch(1.0);
  EXPECT_EQ(log.count("Effect cue : List Done"), 1) << "once, though every landing item reports";
  for (int k = 0; k < rain->childCount(); ++k)
    ExpectPaperConfetti(*rain->child(k)->getComponent<eng::ParticleSystem>());
  for (auto& cannon : c.completedParticel) ExpectPaperConfetti(*cannon);
  // The show's events ran in order through the registry, ending in one of the five surprises.
  for (const char* e : {"complete", "vfx_thick_star", "gud_1", "vfx_thin_star", "gud_2", "magic_wall"})
    EXPECT_TRUE(started.count(e)) << e;
  const std::set<std::string> five = {"Star_1", "Star_2", "superb_partticle", "hit", "End_Particle"};
  EXPECT_TRUE(
      std::any_of(five.begin(), five.end(), [&](const std::string& e) { return started.count(e) > 0; }));
  bool cheered = false;
  for (const auto& clip : registry().celebrationSounds) cheered = cheered || played.count(clip->name());
  EXPECT_TRUE(cheered);
  EXPECT_FALSE(log.contains("has no receiver")) << log.text();
}

TEST_F(StoreParticles, TheCoinBringsFireworks) {
  RunUntil(17);
  SelectionController& c = controller();
  c.gamePlayItem.remainingScene = {4, 0};
  for (int s : {4, 0}) c.gamePlayItem.sceneItems[s].isCompleted = true;
  c.SwitchScene(7);  // nothing to bill: the counter shows the coin
  eng::SceneObject* coin = c.counterSceneData.coinPrefab.get();
  for (int i = 0; i < 60 * 10 && !coin->activeSelf(); ++i) engine.step(kFrame);
  ASSERT_TRUE(coin->activeSelf());
  RunUntil(engine.time().time + 0.6);

  eng::Vec3 world = eng::Camera::main()->screenToWorldPoint(ScreenPoint(engine, coin->child(0)));
  Tap(coin->child(0));
  EXPECT_TRUE(log.contains("Effect cue : Coin"));
  EXPECT_TRUE(effect("hit_boom")->isPlaying());
  EXPECT_NEAR(effect("hit_boom")->transform().position().x, world.x, 1e-3);
  EXPECT_NEAR(effect("hit_boom")->transform().position().y, world.y, 1e-3);
  Watch(2.3);
  for (auto& e : Find("Counter/Party")->getComponent<Celebration>()->effects) ExpectPaperConfetti(*e);
  for (const char* e :
       {"part_thread", "fire_cracker_boom", "fire_cracker_boom_Long", "superb_partticle", "End_Particle"})
    EXPECT_TRUE(started.count(e)) << e;
  // The fireworks burst on screen, over the till.
  eng::Camera* cam = eng::Camera::main();
  eng::Vec3 boom = effect("fire_cracker_boom")->transform().position();
  EXPECT_LT(std::abs(boom.x - cam->transform().position().x), 8.0f);
  EXPECT_FALSE(log.contains("has no receiver")) << log.text();
}

}  // namespace
