// The fuzz targets for longer (30 s each by default; $SUPERMARKET_FUZZ_SECONDS sets it), with
// another mutation seed than the short runs, so CI explores further on every run.
#include <gtest/gtest.h>

#include "fuzz/fuzz_targets.h"

namespace {

class LongFuzz : public ::testing::TestWithParam<std::string> {};

TEST_P(LongFuzz, ReadsEveryMutatedInputWithoutCrashing) {
  for (const fuzz::Target& t : fuzz::All())
    if (t.name == GetParam()) {
      fuzz::Stats s = fuzz::Fuzz(t, fuzz::Budget(30.0), 20261224);
      EXPECT_GT(s.executions, 100);
      return;
    }
  FAIL() << "no target " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Readers, LongFuzz, ::testing::ValuesIn(fuzz::Names()),
                         [](const auto& info) { return info.param; });

}  // namespace
