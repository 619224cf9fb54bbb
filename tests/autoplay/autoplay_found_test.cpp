// Faults the players found, each replayed on the played store scene.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/input_script.h"
#include "minigames/conveyor/random_fruit_level.h"
#include "store/store_scene.h"
#include "support/autoplay/autoplay_run.h"

using namespace autoplay;

namespace {

// The soak draws a frame now and then; the frame that caught the store's fade at 0.99993 of
// its radial fill crashed inside SDL's software geometry drawing (a read past the picture).
// Played to that moment by a tap on the first grid slot; every frame of the nearly closed fade
// is drawn.
TEST(AutoplayFound, FadeAlmostClosedIsDrawn) {
  eng::InputScript script;
  std::string error;
  ASSERT_TRUE(script.parse("17 tap Canvas/Section Grid/Slot 0\n", error)) << error;
  GameSession game(11, 3);
  ASSERT_TRUE(game.ok()) << game.loadError();
  game.render();
  int drawn = 0;
  while (game.time() < 30) {
    game.begin();
    script.feed(game.engine, game.time() + kFrame);
    game.step();
    auto* fade = Shown("Canvas/Fade");
    float fill = fade ? fade->getComponent<eng::Image>()->fillAmount : 0;
    if (fill > 0.99f && fill < 1.0f) {
      game.render();
      ++drawn;
    }
  }
  EXPECT_GT(drawn, 0) << "the tap no longer reaches the fade";
  EXPECT_TRUE(game.errors().empty()) << game.errors().front();
}

// A child taps the printed label as soon as it shows, while it still slides out of the
// printer: the print's own tweens end by killing every tween of the label, the label's
// flight onto the bag among them, and the packing station never goes on.
TEST(AutoplayFound, LabelTappedWhilePrintingStillEndsTheLevel) {
  // A visit whose first section is the fruit section with the packing station.
  unsigned long long seed = storetest::SeedWhere([](const storetest::DrawnVisit& v) {
    return !v.sections.empty() && v.sections[0] == 6 &&
           RandomlyFuritLvl::GameOf(v.sections, v.shopper, 1) == RandomlyFuritLvl::kPacking;
  });
  GameSession game(seed, 3);
  ASSERT_TRUE(game.ok()) << game.loadError();
  game.watch("Task Complete");
  Player player(Entry::Grid, static_cast<unsigned>(seed));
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
    if (quick.busy())
      quick.frame(kFrame);
    else
      player.frame(kFrame);
    game.step();
    if (tappedAt >= 0 && game.time() > tappedAt + 8) break;
  }
  ASSERT_GE(tappedAt, 0) << "the packing station's label never showed";
  EXPECT_EQ(game.seen("Task Complete"), 1) << "the level did not end after the label was tapped\n"
                                           << game.tail();
}

}  // namespace
