// A child who taps through the walk-in and the board still plays the whole visit: the
// autoplay player finishes it. (The visit's length is not compared: the hurried walk-in
// draws its sections at another moment of the decorations' draws, so another list.)
#include <gtest/gtest.h>

#include "support/autoplay/autoplay_run.h"

using namespace autoplay;

TEST(HurriedWalkIn, TheVisitStillReachesTheCoin) {
  for (unsigned long long seed : {3ull, 8ull}) {
    RunSetup hurried;
    hurried.seed = seed;
    // A second into the store the view is still panning: one tap for the walk-in, one for the board.
    hurried.storeSettled = [](GameSession& g) {
      for (int k = 0; k < 2; ++k) {
        g.begin();
        g.engine.dispatchPointer({eng::PointerPhase::Down, {640, 360}, 0});
        g.step();
        g.begin();
        g.engine.dispatchPointer({eng::PointerPhase::Up, {640, 360}, 0});
        g.step();
      }
    };
    RunResult fast = RunPlayers(hurried);
    ASSERT_TRUE(fast.ok) << fast.failure;
    ASSERT_EQ(fast.visits.size(), 1u);
    std::cout << "seed " << seed << " hurried: " << fast.visits[0].describe() << "\n";
  }
}
