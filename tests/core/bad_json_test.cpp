// Settings and preferences files that are too large, nest too deep or hold numbers no field
// can take: refused or read as missing, with a log line, never a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/json_limits.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/settings.h"

namespace fs = std::filesystem;

namespace {

// The process id in the folder name keeps test runs that go on at the same time from writing over
// each other's files. Only the folder is created; the caller writes the file.
fs::path Temp(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("bad_json_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

// Balanced empty lists inside each other: Deep(2) gives [[]].
std::string Deep(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(JsonLimits, DepthCountsBracketsOutsideStringsAndComments) {
  // With the default limits 32 levels pass and 33 do not. The last case has just six brackets, far
  // below the limit, yet is refused because it closes lists that were never opened.
  const struct {
    std::string text;
    bool comments, ok;
  } cases[] = {
      {Deep(32), false, true},
      {Deep(33), false, false},
      {"{\"a\": \"" + std::string(1000, '[') + "\"}", false, true},     // brackets in a text
      {"{\"a\": \"\\\"" + std::string(100, '{') + "\"}", false, true},  // after an escaped quote
      {"// " + std::string(100, '[') + "\n{}", true, true},
      {"/* " + std::string(100, '{') + " */ {}", true, true},
      {"]]][[[", false, false},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(eng::CheckJsonLimits(c.text, {}, c.comments, error), c.ok)
        << c.text.substr(0, 40) << " " << error;
  }
  std::string error;
  // Spaces hold no brackets, so only the limit of 50 bytes can refuse these 100.
  EXPECT_FALSE(eng::CheckJsonLimits(std::string(100, ' '), {50, 32}, false, error));
  EXPECT_NE(error.find("larger than 50 bytes"), std::string::npos);
  nlohmann::json j;
  // The three leading bytes are the UTF-8 byte order mark, which must be skipped before parsing.
  EXPECT_TRUE(eng::ParseJsonWithin("\xEF\xBB\xBF{\"a\": 1}", {}, false, j, error)) << error;
  EXPECT_EQ(j["a"], 1);
}

TEST(BadSettings, AnOverlayNested200000DeepIsRefusedAndTheBaseStays) {
  fs::path base = Temp("settings.json"), overlay = Temp("overlay.json"), big = Temp("big.json");
  std::ofstream(base) << R"({"applicationIdentifier": "com.base.game"})";
  // The identifier comes after the deep value and is valid by itself, so an overlay applied in
  // part would show up as com.bad.
  std::ofstream(overlay) << "{\"x\":" << Deep(200000) << ", \"applicationIdentifier\": \"com.bad\"}";
  {
    // This file is flat but holds 2 MiB of text, so size alone refuses it. The block closes the
    // stream, which puts the text on disk before the load.
    std::ofstream o(big);
    o << "{\"x\": \"" << std::string(2u << 20, 'a') << "\"}";
  }
  for (const fs::path& bad : {overlay, big}) {
    // A fresh capture for each file, so the first file's message cannot satisfy the check for the
    // second.
    eng::LogCapture log;
    EXPECT_FALSE(eng::Settings::Load(base.string(), bad.string()));
    EXPECT_EQ(eng::Settings::ApplicationIdentifier(), "com.base.game");
    EXPECT_TRUE(log.contains("Settings file " + bad.string() + " is damaged: ")) << log.text();
  }
  // Settings are shared by the whole process; loading the real ones again keeps com.base.game out
  // of later tests.
  eng::Settings::Load(std::string(SUPERMARKET_SOURCE_ASSETS) + "/settings.json");
}

TEST(BadPreferences, DeepLargeOrOutOfRangeFilesReadAsMissing) {
  fs::path dir = Temp("prefs");
  fs::create_directories(dir);
  eng::Paths::SetDataFolder(dir.string());
  fs::path file = dir / "prefs.json";
  const std::string cases[] = {
      "{\"x\": " + Deep(200000) + ", \"unlocked\": 1}",
      "{\"unlocked\": 1, \"pad\": \"" + std::string(2u << 20, 'a') + "\"}",
  };
  for (const auto& text : cases) {
    std::ofstream(file) << text;
    eng::Preferences::Reload();
    // The capture starts after Reload, so the damage message has to come from the read below. Both
    // texts hold unlocked as 1, so getting the default -1 shows that the whole file was ignored.
    eng::LogCapture log;
    EXPECT_EQ(eng::Preferences::GetInt("unlocked", -1), -1);
    EXPECT_TRUE(log.contains("is damaged")) << log.text();
  }
  // Numbers that fit no int or float are as good as missing.
  std::ofstream(file) << R"({"big": 99999999999, "huge": 1e300, "fine": 3})";
  eng::Preferences::Reload();
  // 99999999999 is past 2147483647 and 1e300 is past a float's largest value, about 3.4e38. Each
  // falls back to its default alone: the 3 in the same file still reads.
  EXPECT_EQ(eng::Preferences::GetInt("big", -1), -1);
  EXPECT_EQ(eng::Preferences::GetFloat("huge", -1), -1);
  EXPECT_EQ(eng::Preferences::GetInt("fine", -1), 3);
  eng::Preferences::Reload();
  fs::remove_all(dir);
}

}  // namespace
