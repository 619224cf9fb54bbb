// The long run of the players: the autoplay player over many more seeds (each way of
// entering the sections, the candy factory switched on for some), and the monkey over many
// more seeds before the player finishes the visit.
#include <gtest/gtest.h>

#include <iostream>

#include "support/autoplay/autoplay_run.h"

using namespace autoplay;

namespace {

struct LongGroup {
  int first, count;
  Entry entry;
  bool candyFactory;
  double monkeySeconds;
};

void PrintTo(const LongGroup& g, std::ostream* os) { *os << g.count << " seeds from " << g.first; }

class LongPlayers : public ::testing::TestWithParam<LongGroup> {};

TEST_P(LongPlayers, EveryVisitReachesTheCoin) {
  const LongGroup g = GetParam();
  for (int seed = g.first; seed < g.first + g.count; ++seed) {
    RunSetup setup;
    setup.seed = static_cast<unsigned long long>(seed);
    setup.entry = g.entry;
    setup.candyFactory = g.candyFactory;
    setup.monkeySeconds = g.monkeySeconds;
    if (g.monkeySeconds > 0) setup.visitLimit = 700;
    RunResult r = RunPlayers(setup);
    for (auto& e : r.monkeyErrors) ADD_FAILURE() << "seed " << seed << ", while the monkey played: " << e;
    ASSERT_TRUE(r.ok) << r.failure;
    std::cout << "seed " << seed << ": " << r.visits[0].describe() << "\n";
  }
}

std::vector<LongGroup> Groups() {
  std::vector<LongGroup> out;
  const Entry entries[] = {Entry::Grid, Entry::Signs, Entry::Mixed};
  for (int k = 0; k < 12; ++k) out.push_back({1000 + 20 * k, 20, entries[k % 3], k % 4 == 3, 0});
  for (int k = 0; k < 6; ++k) out.push_back({5000 + 5 * k, 5, Entry::Mixed, k % 2 == 1, 240});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Seeds, LongPlayers, ::testing::ValuesIn(Groups()), [](const auto& info) {
  const LongGroup& g = info.param;
  return std::string(g.monkeySeconds > 0 ? "monkey_" : "autoplay_") + std::to_string(g.first) + "_to_" +
         std::to_string(g.first + g.count - 1) + (g.candyFactory ? "_candy" : "");
});

}  // namespace
