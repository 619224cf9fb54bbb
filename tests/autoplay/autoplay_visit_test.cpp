// The autoplay player finishes whole visits, from the store's start to the coin, on a spread
// of seeds: entering sections from the grid, by the shop signs, or both in turn. Each test is
// a small group of seeds, so ctest runs the groups side by side.
#include <gtest/gtest.h>

#include <iostream>

#include "support/autoplay/autoplay_run.h"

using namespace autoplay;

namespace {

struct SeedGroup {
  int first, count;
  Entry entry;
  bool candyFactory;
};

std::string EntryName(Entry e) { return e == Entry::Grid ? "grid" : e == Entry::Signs ? "signs" : "mixed"; }

class AutoplayVisit : public ::testing::TestWithParam<SeedGroup> {};

TEST_P(AutoplayVisit, ReachesTheCoin) {
  const SeedGroup g = GetParam();
  for (int seed = g.first; seed < g.first + g.count; ++seed) {
    RunSetup setup;
    setup.seed = static_cast<unsigned long long>(seed);
    setup.entry = g.entry;
    setup.candyFactory = g.candyFactory;
    RunResult r = RunPlayers(setup);
    ASSERT_TRUE(r.ok) << r.failure;
    ASSERT_EQ(r.visits.size(), 1u);
    std::cout << "seed " << seed << " (" << EntryName(g.entry) << "): " << r.visits[0].describe() << "\n";
  }
}

std::vector<SeedGroup> Groups() {
  std::vector<SeedGroup> out;
  const Entry entries[] = {Entry::Grid, Entry::Signs, Entry::Mixed};
  for (int k = 0; k < 12; ++k) out.push_back({1 + 5 * k, 5, entries[k % 3], false});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayVisit, ::testing::ValuesIn(Groups()),
                         [](const auto& info) {
                           return "seeds_" + std::to_string(info.param.first) + "_to_" +
                                  std::to_string(info.param.first + info.param.count - 1) + "_" +
                                  EntryName(info.param.entry);
                         });

// The drinks section draws the candy factory half of the time once it is switched on.
INSTANTIATE_TEST_SUITE_P(CandyFactoryOn, AutoplayVisit,
                         ::testing::Values(SeedGroup{201, 5, Entry::Mixed, true}),
                         [](const auto& info) { return "seeds_" + std::to_string(info.param.first) + "_candy"; });

}  // namespace
