// The monkey plays each seed for minutes of simulated time (taps on whatever is live, fast
// double taps, long and wrong drags, presses held across scene changes, home, back, focus
// lost); then the autoplay player must still finish a visit from wherever it was left.
#include <gtest/gtest.h>

#include <iostream>

#include "support/autoplay/autoplay_run.h"

using namespace autoplay;

namespace {

class MonkeyThenAutoplay : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyThenAutoplay, StillReachesTheCoin) {
  const int first = GetParam();
  for (int seed = first; seed < first + 2; ++seed) {
    RunSetup setup;
    setup.seed = static_cast<unsigned long long>(seed);
    setup.entry = Entry::Mixed;
    setup.monkeySeconds = 150;
    setup.visitLimit = 700;  // from the menu or a half-played visit, through a fresh store
    RunResult r = RunPlayers(setup);
    for (auto& e : r.monkeyErrors) ADD_FAILURE() << "seed " << seed << ", while the monkey played: " << e;
    ASSERT_TRUE(r.ok) << "after " << r.monkeyActions << " monkey actions: " << r.failure;
    std::cout << "seed " << seed << ": " << r.monkeyActions << " monkey actions, then "
              << r.visits[0].describe() << "\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyThenAutoplay, ::testing::Values(301, 303, 305, 307),
                         [](const auto& info) { return "seeds_" + std::to_string(info.param); });

}  // namespace
