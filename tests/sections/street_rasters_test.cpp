// A child who spends a while in a section comes back to a street drawn without a long frame:
// its big picture, if it made room for the section's, is made again on the worker while the
// fade covers the section. A section's own pictures are made on the worker while the fade
// covers the street, not on the frame that shows them.
#include <chrono>
#include <thread>

#include "engine/core/background_jobs.h"
#include "engine/render/install.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/texture_cache.h"
#include "store/store_scene.h"

using namespace storetest;

namespace {

class StreetRasters : public StoreScene {
 protected:
  // A seed whose grid starts with the dairy (2): the first slot opens a shelf section.
  void SetUp() override {
    unsigned long long seed =
        SeedWhere([](const DrawnVisit& v) { return !v.sections.empty() && v.sections[0] == 2; });
    ASSERT_NE(seed, 0u) << "no seed's grid starts with the dairy";
    Load(seed);
  }
  // Runs to time t, drawing every fourth frame as a slow device would.
  void PlayAndDraw(double t) {
    for (int n = 0; engine.time().time + 1e-9 < t; ++n) {
      engine.step(kFrame);
      if (n % 4 == 0) eng::GetRenderSystem(engine)->renderFrame();
    }
  }
  eng::TextureCache& cache() { return eng::GetRenderDevice(engine)->textures(); }
};

}  // namespace

TEST_F(StreetRasters, AReturnFromALongStayInASectionMakesNothingBigOnTheFramesThatShowIt) {
  PlayAndDraw(17);
  ASSERT_GT(cache().bytes(), size_t(8) << 20) << "the street's pictures were not drawn";
  eng::SceneObject* slot = Find("Canvas/Section Grid/Slot 0");
  eng::Vec2 p = ScreenPoint(engine, slot);
  Pointer(eng::PointerPhase::Down, p);
  Pointer(eng::PointerPhase::Up, p);
  SelectionController& c = controller();
  while (c.activeSceneIndex != 2 && engine.time().time < 40) PlayAndDraw(engine.time().time + 0.1);
  ASSERT_EQ(c.activeSceneIndex, 2);
  PlayAndDraw(engine.time().time + 25);  // trims enough to drop what the section no longer shows
  EXPECT_GT(cache().rasterisations(), 0);
  long onMain = cache().pixelsOnMain();
  c.ActivateFadder(kStreetSection);
  eng::BackgroundJobs& jobs = eng::BackgroundJobs::Of(engine);
  double until = engine.time().time + 6;
  for (int n = 0; engine.time().time + 1e-9 < until; ++n) {
    // The street's pictures are made on the worker under the fade; a slow worker gets its time.
    if (jobs.pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    engine.step(kFrame);
    if (n % 4 == 0) eng::GetRenderSystem(engine)->renderFrame();
  }
  EXPECT_EQ(c.activeSceneIndex, kStreetSection);
  EXPECT_LT(cache().pixelsOnMain() - onMain, 64 * 1024)
      << "the street's pictures were made on the frames that show it";
  // Back within the budget once the section's pictures are no longer drawn, nor awaited.
  PlayAndDraw(engine.time().time + 25);
  EXPECT_LE(cache().bytes(), eng::TextureCache::kDefaultBudget);
}

TEST_F(StreetRasters, ASectionsPicturesAreMadeOnTheWorkerWhileTheFadeCovers) {
  PlayAndDraw(17);
  eng::SceneObject* slot = Find("Canvas/Section Grid/Slot 0");
  eng::Vec2 p = ScreenPoint(engine, slot);
  Pointer(eng::PointerPhase::Down, p);
  Pointer(eng::PointerPhase::Up, p);
  SelectionController& c = controller();
  eng::BackgroundJobs& jobs = eng::BackgroundJobs::Of(engine);
  long onMain = 0;
  for (int n = 0; c.activeSceneIndex != 2 && engine.time().time < 40; ++n) {
    // A slow worker would only leave the switch to rasterise as before; give it time.
    if (jobs.pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    onMain = cache().pixelsOnMain();
    engine.step(kFrame);
    eng::GetRenderSystem(engine)->renderFrame();
  }
  ASSERT_EQ(c.activeSceneIndex, 2);
  EXPECT_GT(cache().adopted(), 5);
  PlayAndDraw(engine.time().time + 0.5);
  // Only small pictures the switch itself picks (the list's items) may still be made then; the
  // section's background alone is about a million pixels.
  EXPECT_LT(cache().pixelsOnMain() - onMain, 64 * 1024)
      << "the shown section was rasterised on the main thread";
}
