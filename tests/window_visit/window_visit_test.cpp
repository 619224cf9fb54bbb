// A whole visit played in a real window on a private X server, once on each renderer: the
// walk-in, four sections, the cash counter and the coin that loads the next visit, tapped as a
// child would (the visit of seed 129, tests/fixtures/counter). Frames are fixed 1/60 s steps so
// the script's taps meet what they were made for; every sixth frame is drawn and shown. Built
// with the sanitizers (./test), a crash or a sanitizer report fails it, and so does any error
// line of the game's log.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/platform/input_script.h"
#include "support/private_xvfb.h"
#include "support/window_game.h"

namespace {

class WindowVisit : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(WindowVisit, AWholeVisitEndsCleanly) {
  testsupport::PrivateXvfb xvfb;
  if (!xvfb.running()) GTEST_SKIP() << "no Xvfb here";
  xvfb.use();
  std::string renderer = GetParam();
  eng::LogCapture log;
  eng::InputScript script;
  std::string error;
  ASSERT_TRUE(script.load(std::string(SUPERMARKET_TEST_FIXTURES) + "/counter/visit_seed129.txt", error))
      << error;
  testsupport::WindowGame game(renderer, 129);
  ASSERT_NE(game.device(), nullptr);
  ASSERT_FALSE(game.device()->headless());
  ASSERT_EQ(game.device()->rendererName(), renderer);
  game.start(3);
  bool counted = false, reloaded = false;
  for (int frame = 0; frame < 170 * 60 && !reloaded; ++frame) {
    game.engine.input().beginFrame();
    script.feed(game.engine, game.engine.time().time + 1.0 / 60);
    game.engine.step(1.0f / 60.0f);
    if (frame % 6 == 0) game.show();
    counted |= log.contains("Counter : ");
    reloaded = counted && game.engine.scenes().activeName() == "0.LoadingScene";
  }
  EXPECT_TRUE(counted) << "the counter never billed";
  EXPECT_TRUE(reloaded) << "the coin did not lead to the next visit";
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(log.contains("error:")) << log.text();
}

INSTANTIATE_TEST_SUITE_P(EachRenderer, WindowVisit, ::testing::Values("software", "opengl"),
                         [](const auto& info) { return std::string(info.param); });
