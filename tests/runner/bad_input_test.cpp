// What a damaged install or a stray file can hand the executable: every run ends, with status
// 2 and one message for what cannot be played, or plays on past what it can leave aside.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/input_script.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int status;  // exit status, or -signal, or 124 when the run had to be stopped
  std::string out;
};

fs::path Temp(const std::string& name) {
  return fs::temp_directory_path() / ("bad_input_" + std::to_string(::getpid()) + "_" + name);
}

// The executable with a time limit, so a run that would never end fails instead of hanging.
RunResult Exe(const std::string& args, const std::string& env = "", int limitSeconds = 120) {
  fs::path out = Temp("out");
  std::string cmd = env + " timeout -s KILL " + std::to_string(limitSeconds) + " " + SUPERMARKET_EXE + " " +
                    args + " > " + out.string() + " 2>&1";
  int rc = std::system(cmd.c_str());
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  fs::remove(out);
  int status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  if (status == 128 + 9 || status == 137) status = 124;  // killed by the time limit
  return {status, ss.str()};
}

std::string Fixture(const std::string& rel) { return std::string(SUPERMARKET_TEST_FIXTURES) + "/" + rel; }

TEST(BadInput, ASceneFieldOfTheWrongTypeStopsWithStatus2NamingFileObjectAndField) {
  RunResult r = Exe("--headless --seconds 1", "SUPERMARKET_ASSETS=" + Fixture("runner/wrong_type"));
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("wrong_type.json: Shelf/?: name: expected a text, got boolean"), std::string::npos)
      << r.out;
}

TEST(BadInput, ASettingsOverlayNestedTooDeepIsRefusedAndTheGamePlays) {
  fs::path overlay = Temp("deep_settings.json");
  {
    std::ofstream o(overlay);
    o << "{\"x\":" << std::string(200000, '[') << std::string(200000, ']') << "}";
  }
  RunResult r = Exe("--headless --seconds 1 --settings " + overlay.string());
  fs::remove(overlay);
  EXPECT_EQ(r.status, 0) << r.out.substr(0, 2000);
  EXPECT_NE(r.out.find("is damaged: nested deeper than"), std::string::npos) << r.out.substr(0, 2000);
}

TEST(BadInput, AdsThatNeverFillWithNoDelayLetTheRunEndOnTime) {
  fs::path overlay = Temp("zero_delay_settings.json");
  std::ofstream(overlay) << "{\"adsMediationSettings\": \"" << Fixture("ads/mediation_zero_delay.json")
                         << "\"}";
  RunResult r = Exe("--headless --seconds 3", "", 60);
  RunResult zero = Exe("--headless --seconds 3 --settings " + overlay.string(), "", 60);
  fs::remove(overlay);
  ASSERT_EQ(zero.status, 0) << zero.out.substr(0, 3000);
  EXPECT_NE(zero.out.find("No fill"), std::string::npos) << zero.out.substr(0, 3000);
  // At most one answer a frame: a few hundred lines in 3 s, not a flood.
  size_t lines = static_cast<size_t>(std::count(zero.out.begin(), zero.out.end(), '\n'));
  EXPECT_LT(lines, 3u * 60u * 4u) << zero.out.substr(0, 3000);
  EXPECT_EQ(r.status, 0);
}

TEST(BadInput, AnInputScriptWithAByteOrderMarkIsRead) {
  eng::InputScript s;
  std::string error;
  ASSERT_TRUE(
      s.parse("\xEF\xBB\xBF"
              "1 tap 640 360\n",
              error))
      << error;
  ASSERT_EQ(s.events().size(), 1u);
  EXPECT_EQ(s.events()[0].kind, eng::ScriptEvent::Tap);
  RunResult r = Exe("--headless --seconds 2 --input " + Fixture("runner/bom/tap.txt"));
  EXPECT_EQ(r.status, 0) << r.out.substr(0, 2000);
}

TEST(BadInput, AnInputScriptPastItsSizeLimitIsRefusedUnread) {
  fs::path big = Temp("big_script.txt");
  {
    std::ofstream o(big);
    std::string line = "1 move 640 360\n";
    for (size_t n = 0; n <= eng::InputScript::kMaxBytes / line.size(); ++n) o << line;
  }
  RunResult r = Exe("--headless --seconds 1 --input " + big.string());
  fs::remove(big);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("larger than"), std::string::npos) << r.out.substr(0, 2000);
}

// What is no file at all: an endless device is read no further than its limit, a folder is no
// script. A script the run cannot play stops it; a settings file it cannot use is logged and
// the game plays on its own settings.
TEST(BadInput, EndlessDevicesAndFoldersAreReadNoFurtherThanTheLimit) {
  fs::path folder = Temp("a_folder");
  fs::create_directories(folder);
  const struct {
    std::string args, env;
    int status;
    std::string message;
  } cases[] = {
      {"--input /dev/zero", "", 2, "larger than"},
      {"--input " + folder.string(), "", 2, "is a folder"},
      {"--settings /dev/zero", "", 0, "larger than"},
      {"--settings " + folder.string(), "", 0, "is a folder"},
      {"", "SUPERMARKET_SETTINGS=/dev/zero", 0, "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env + " " + c.args);
    RunResult r = Exe("--headless --seconds 1 " + c.args, c.env, 60);
    EXPECT_EQ(r.status, c.status) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out.substr(0, 2000);
    EXPECT_EQ(r.out.find("bad_alloc"), std::string::npos);
  }
  fs::remove_all(folder);
}

}  // namespace
