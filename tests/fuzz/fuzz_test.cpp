// A few seconds of fuzzing for every reader of outside input, from the seed corpus (which
// also holds every crash found so far). The long runs are in tests/long_fuzz.
#include <gtest/gtest.h>

#include "fuzz/fuzz_targets.h"

namespace {

class Fuzz : public ::testing::TestWithParam<std::string> {};

TEST_P(Fuzz, ReadsEveryMutatedInputWithoutCrashing) {
  for (const fuzz::Target& t : fuzz::All())
    if (t.name == GetParam()) {
      fuzz::Stats s = fuzz::Fuzz(t, fuzz::Budget(2.0));
      EXPECT_GT(s.seeds, 0u) << "no seed corpus in tests/fixtures/fuzz/" << t.name;
      EXPECT_GT(s.executions, static_cast<long>(s.seeds));
      return;
    }
  FAIL() << "no target " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Readers, Fuzz, ::testing::ValuesIn(fuzz::Names()),
                         [](const auto& info) { return info.param; });

}  // namespace
