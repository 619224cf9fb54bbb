/*
 * Checks that preferences survive a reload from disk, that a damaged file is set aside, and what
 * ranges the random generator keeps. Preferences are process-wide static state, so the fixture
 * points them at its own folder and reloads them before and after a test. The random tests need no
 * files and fix the seed instead.
 */
#include "engine/core/preferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"

namespace fs = std::filesystem;

namespace {

class Prefs : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("prefs_test_" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    eng::Paths::SetDataFolder(dir.string());
    eng::Preferences::Reload();
  }
  void TearDown() override {
    fs::remove_all(dir);
    // Reloaded after the folder is gone, so that no value of this test stays in memory for the
    // next.
    eng::Preferences::Reload();
  }
};

TEST_F(Prefs, ValuesSurviveAReloadFromDisk) {
  eng::Preferences::SetInt("unlock", 1);
  eng::Preferences::SetFloat("volume", 0.5f);
  eng::Preferences::SetString("name", "cart");
  eng::Preferences::Reload();
  EXPECT_EQ(eng::Preferences::GetInt("unlock"), 1);
  EXPECT_FLOAT_EQ(eng::Preferences::GetFloat("volume"), 0.5f);
  EXPECT_EQ(eng::Preferences::GetString("name"), "cart");
  EXPECT_EQ(eng::Preferences::GetInt("missing", 9), 9);
  // The temporary file of the write must be gone once the values are stored.
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST_F(Prefs, DamagedFileIsLoggedKeptAsideAndReadAsEmpty) {
  fs::create_directories(dir);
  // Written after the reload in SetUp: the file is read at the first Get, which is why the capture
  // below still sees the message.
  std::ofstream(dir / "prefs.json") << "{\"unlock\": 1,,,";
  eng::LogCapture log;
  EXPECT_EQ(eng::Preferences::GetInt("unlock", -1), -1);
  EXPECT_TRUE(log.contains("is damaged"));
  std::ifstream kept(dir / "prefs.json.damaged");
  std::string text((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(text, "{\"unlock\": 1,,,");
  eng::Preferences::SetInt("unlock", 2);
  eng::Preferences::Reload();
  // Setting a value after the damage writes a good file again.
  EXPECT_EQ(eng::Preferences::GetInt("unlock"), 2);
}

TEST(RandomRanges, IntegerRangeExcludesMaxFloatRangeIncludesBothEnds) {
  eng::Random::Seed(42);
  int seen[5] = {};
  for (int i = 0; i < 2000; ++i) {
    int v = eng::Random::Range(1, 5);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 5);
    ++seen[v];
  }
  // Four values share 2000 draws, about 500 each; 400 leaves room for chance.
  for (int v = 1; v < 5; ++v) EXPECT_GT(seen[v], 400);
  // An empty range gives its lower bound.
  EXPECT_EQ(eng::Random::Range(3, 3), 3);
  for (int i = 0; i < 2000; ++i) {
    float f = eng::Random::Range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
  }
  eng::Random::Seed(7);
  uint64_t a = eng::Random::Next();
  eng::Random::Seed(7);
  EXPECT_EQ(eng::Random::Next(), a);
}

}  // namespace
