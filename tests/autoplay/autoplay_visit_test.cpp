// The autoplay player finishes whole visits, from the store's start to the coin, on a spread
// of seeds: entering sections from the grid, by the shop signs, or both in turn. Each test is
// a small group of seeds, so ctest runs the groups side by side.
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "support/autoplay/autoplay_run.h"

using namespace autoplay;

namespace {

struct SeedGroup {
  std::vector<int> seeds;
  Entry entry;
  bool candyFactory;
};

std::string EntryName(Entry e) { return e == Entry::Grid ? "grid" : e == Entry::Signs ? "signs" : "mixed"; }
void PrintTo(const SeedGroup& g, std::ostream* os) {
  *os << g.seeds.size() << " seeds by " << EntryName(g.entry);
}

class AutoplayVisit : public ::testing::TestWithParam<SeedGroup> {};

TEST_P(AutoplayVisit, ReachesTheCoin) {
  const SeedGroup g = GetParam();
  for (int seed : g.seeds) {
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
  for (int k = 0; k < 15; ++k)
    out.push_back({{1 + 4 * k, 2 + 4 * k, 3 + 4 * k, 4 + 4 * k}, entries[k % 3], false});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayVisit, ::testing::ValuesIn(Groups()), [](const auto& info) {
  return "seeds_" + std::to_string(info.param.seeds.front()) + "_to_" +
         std::to_string(info.param.seeds.back()) + "_" + EntryName(info.param.entry);
});

// The drinks section draws the candy factory half of the time once it is switched on (the
// shipped scene keeps it off until the factory is finished); these seeds draw the factory.
INSTANTIATE_TEST_SUITE_P(CandyFactoryOn, AutoplayVisit,
                         ::testing::Values(SeedGroup{{202, 210, 215, 216, 221}, Entry::Mixed, true}),
                         [](const auto&) { return std::string("seeds_202_to_221_candy_factory"); });

}  // namespace
