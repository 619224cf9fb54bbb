// A seed and the child's taps decide the visit, whatever the frame rate: the same seed played
// at 60 and 30 frames a second and with uneven frames draws the same sections and the same
// shelf lists.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "store/selection_controller.h"
#include "support/autoplay/autoplay_run.h"

using namespace autoplay;

namespace {

// The visit as the counter sees it: the drawn sections, then each one's list.
std::string PlayedVisit(unsigned long long seed, std::function<float()> frameTime) {
  std::string drawn;
  RunSetup setup;
  setup.seed = seed;
  setup.frameTime = std::move(frameTime);
  setup.everyFrame = [&](GameSession& g) {
    if (!drawn.empty() || g.engine.scenes().activeBuildIndex() != 3) return;
    SceneObject* store = g.engine.scenes().find("Store");
    auto* c = store ? store->getComponent<SelectionController>() : nullptr;
    if (!c || !c->counterSceneData.counterPanel || !c->counterSceneData.counterPanel->activeSelf()) return;
    std::ostringstream s;
    for (int section : c->gamePlayItem.remainingScene) {
      s << "section " << section << ":";
      for (int item : c->gamePlayItem.sceneItems[static_cast<size_t>(section)].requireObj) s << " " << item;
      s << "\n";
    }
    drawn = s.str();
  };
  RunResult r = RunPlayers(setup);
  EXPECT_TRUE(r.ok) << r.failure;
  EXPECT_FALSE(drawn.empty()) << "seed " << seed << ": the counter never opened";
  return drawn;
}

TEST(FrameRateVisit, TheSameSeedDrawsTheSameVisitAtAnyFrameRate) {
  for (unsigned long long seed : {107ull, 5ull, 42ull}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::string at60 = PlayedVisit(seed, [] { return 1.0f / 60.0f; });
    std::string at30 = PlayedVisit(seed, [] { return 1.0f / 30.0f; });
    // Uneven frames, from 8 to 33 ms, as a busy machine gives them.
    int n = 0;
    std::string uneven = PlayedVisit(seed, [&n] {
      static constexpr float kPattern[] = {0.016f, 0.009f, 0.033f, 0.021f, 0.008f, 0.017f, 0.027f};
      return kPattern[n++ % 7];
    });
    EXPECT_EQ(at30, at60);
    EXPECT_EQ(uneven, at60);
  }
}

}  // namespace
