// Faults the players found, each replayed on the played store scene.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/input_script.h"
#include "support/autoplay/autoplay_run.h"

using namespace autoplay;

namespace {

// The soak draws a frame now and then; the frame that caught the store's fade at 0.99993 of
// its radial fill crashed inside SDL's software geometry drawing (a read past the picture).
TEST(AutoplayFound, FadeAlmostClosedIsDrawn) {
  std::ifstream file(std::string(SUPERMARKET_TEST_FIXTURES) + "/autoplay/fade_seed11.txt");
  ASSERT_TRUE(file);
  std::stringstream text;
  text << file.rdbuf();
  eng::InputScript script;
  std::string error;
  ASSERT_TRUE(script.parse(text.str(), error)) << error;
  GameSession game(11, 3);
  ASSERT_TRUE(game.ok()) << game.loadError();
  game.render();
  while (game.time() < 30.016 - 1e-6) {
    game.begin();
    script.feed(game.engine, game.time() + kFrame);
    game.step();
  }
  auto* fade = Shown("Canvas/Fade");
  ASSERT_NE(fade, nullptr) << "the replay no longer reaches the fade";
  EXPECT_GT(fade->getComponent<eng::Image>()->fillAmount, 0.999f);
  game.render();  // crashed here
  EXPECT_TRUE(game.errors().empty()) << game.errors().front();
}

// A child taps the printed label as soon as it shows, while it still slides out of the
// printer: the print's own tweens end by killing every tween of the label, the label's
// flight onto the bag among them, and the packing station never goes on.
TEST(AutoplayFound, LabelTappedWhilePrintingStillEndsTheLevel) {
  GameSession game(31, 3);  // the packing station is this visit's first section
  ASSERT_TRUE(game.ok()) << game.loadError();
  game.watch("Task Complete");
  Player player(Entry::Grid, 31);
  Finger quick;
  double tappedAt = -1;
  while (game.time() < 200) {
    game.begin();
    SceneObject* hand = Shown("Sections/Section 6/Packing Station/Label Finger");
    if (tappedAt < 0 && hand && !player.finger.busy()) {
      SceneObject* label = Shown("Sections/Section 6/Packing Station/weight machine/Label");
      ASSERT_NE(label, nullptr);
      Gesture g;
      g.from = *OnScreen(label);
      quick.start(g);
      tappedAt = game.time();
    }
    if (quick.busy()) quick.frame(kFrame);
    else player.frame(kFrame);
    game.step();
    if (tappedAt >= 0 && game.time() > tappedAt + 8) break;
  }
  ASSERT_GE(tappedAt, 0) << "the packing station's label never showed";
  EXPECT_EQ(game.seen("Task Complete"), 1) << "the level did not end after the label was tapped\n" << game.tail();
}

}  // namespace
