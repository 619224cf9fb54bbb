// One whole visit played with the input script a tester would use on the executable
// (tests/fixtures/counter/visit_seed129.txt: the autoplay player's input for that seed, kept with
// AUTOPLAY_SCRIPT): four sections from the grid, the cart aisle among them, every listed item
// tapped, the counter's items and the coin tapped, then the store loads afresh.
#include <fstream>
#include <sstream>

#include "app/load_scene.h"
#include "engine/platform/input_script.h"
#include "store/store_scene.h"

using namespace storetest;

namespace {

class PlayedVisit : public StoreScene {
 protected:
  void SetUp() override { Load(129); }
};

TEST_F(PlayedVisit, FromTheStoresStartToTheReload) {
  std::ifstream file(std::string(SUPERMARKET_TEST_FIXTURES) + "/counter/visit_seed129.txt");
  ASSERT_TRUE(file) << "visit script missing";
  std::stringstream text;
  text << file.rdbuf();
  eng::InputScript script;
  std::string error;
  ASSERT_TRUE(script.parse(text.str(), error)) << error;

  int listed = 0;
  bool counted = false, loading = false;
  double coinTime = 0;
  // Steps as the executable does: the script's events due by the end of the frame, then the frame.
  while (engine.time().time < 170) {
    if (!counted && engine.scenes().activeBuildIndex() == 3 &&
        controller().counterSceneData.counterPanel->activeSelf()) {
      counted = true;
      const GamePlayItem& g = controller().gamePlayItem;
      EXPECT_EQ(g.remainingScene, (std::vector<int>{5, 1, 2, 3}));
      for (int s : g.remainingScene) {
        EXPECT_TRUE(g.sceneItems[s].isCompleted) << "section " << s;
        listed += static_cast<int>(g.sceneItems[s].requireObj.size());
      }
    }
    if (counted && !loading && engine.scenes().activeName() == LoadScene::kLoadingSceneName) {
      loading = true;
      coinTime = engine.time().time;
      EXPECT_EQ(log.count("Counter : "), listed) << "every listed item billed once";
    }
    if (loading && engine.scenes().activeBuildIndex() == 3) break;
    script.feed(engine, engine.time().time + kFrame);
    engine.step(kFrame);
  }
  ASSERT_TRUE(counted) << "the counter never started";
  ASSERT_TRUE(loading) << "the coin did not lead to the loading screen";
  EXPECT_EQ(engine.scenes().activeBuildIndex(), 3) << "the store is loaded again";
  EXPECT_EQ(controller().amount, 0);
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(log.contains("Input script: cannot tap")) << log.text();
  EXPECT_EQ(log.count("Require Item Clicked"), listed);
  EXPECT_EQ(log.count("Not Require"), 0);
  EXPECT_GT(coinTime, 120);
}

}  // namespace
