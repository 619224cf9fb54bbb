// Device services: addresses reach the opener untouched, safe area and screen defaults.
#include "engine/platform/device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/render/screen.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// An opener script that records how many arguments it got and each one, NUL-separated.
class RecordingOpener : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("opener_test_" + std::to_string(::getpid()));
  fs::path script = dir / "opener.sh";
  fs::path out = dir / "argv.bin";

  void SetUp() override {
    fs::create_directories(dir);
    // printf repeats its format for each argument, so the file holds the argument count, then
    // every argument, each ended by a NUL. The file exists only once the script has run.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\0' \"$#\" \"$@\" > \"$OPENER_TEST_OUT\"\n";
    fs::permissions(script, fs::perms::owner_all);
    ::setenv("OPENER_TEST_OUT", out.c_str(), 1);
    Settings::Set("urlOpener", script.string());
    RunOptions o;
    o.headless = true;
    Device::Configure(o);
  }
  void TearDown() override {
    Settings::Set("urlOpener", "");
    // The error code overload keeps a failed removal from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::vector<std::string> recorded() {
    std::ifstream in(out, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> parts;
    std::string s = ss.str(), cur;
    for (char c : s) {
      if (c == 0)
        parts.push_back(cur), cur.clear();
      else
        cur += c;
    }
    return parts;
  }
};

TEST_F(RecordingOpener, AddressWithShellCharactersArrivesAsOneUnchangedArgument) {
  // This file appears only if a shell expands the $(touch...) part of the address; $IFS stands in
  // for the space, which the address could not hold.
  fs::path marker = dir / "pwned";
  // Every character here is allowed in an address, and each means something to a shell.
  const std::string address = "https://example.com/a?x=1&y=$(touch$IFS" + marker.string() + ");echo'q'&z=*!";
  LogCapture log;
  ASSERT_TRUE(Device::OpenURL(address));
  // The script writes from its own process, so the recording is read only after this wait.
  Device::WaitForOpeners();
  EXPECT_EQ(recorded(), (std::vector<std::string>{"1", address}));
  EXPECT_FALSE(fs::exists(marker));  // nothing was run by a shell
  EXPECT_TRUE(log.contains("OpenURL: " + address));
}

TEST_F(RecordingOpener, UnsafeAddressesAreRefusedAndNothingStarts) {
  // In turn: empty, shaped like an option, without a scheme, with a line break, a scheme starting
  // with a digit, a local file, and backquotes.
  for (std::string bad :
       {std::string(""), std::string("--help"), std::string("no scheme here"), std::string("https://a\nb"),
        std::string("1http://x"), std::string("file:///etc/passwd"), std::string("https://x/`id`")}) {
    SCOPED_TRACE(bad);
    LogCapture log;
    EXPECT_FALSE(Device::OpenURL(bad));
    EXPECT_TRUE(log.contains("OpenURL refused")) << log.text();
  }
  Device::WaitForOpeners();
  EXPECT_FALSE(fs::exists(out));
  // A good address through the same script shows that the missing file above meant a refusal, not
  // a broken opener.
  EXPECT_TRUE(Device::OpenURL("market://details?id=com.example.game"));
  Device::WaitForOpeners();
  EXPECT_EQ(recorded(), (std::vector<std::string>{"1", "market://details?id=com.example.game"}));
}

TEST(Device, HeadlessWithoutOpenerOnlyLogs) {
  RunOptions o;
  o.headless = true;
  Device::Configure(o);
  Settings::Set("urlOpener", "");
  ::unsetenv("SUPERMARKET_URL_OPENER");
  LogCapture log;
  // With no opener set, the call still reports success and the log line is its visible effect.
  EXPECT_TRUE(Device::OpenURL("https://example.com/privacy"));
  EXPECT_TRUE(log.contains("OpenURL: https://example.com/privacy"));
  Device::Vibrate();
  EXPECT_TRUE(log.contains("Vibrate"));
}

TEST(Device, SafeAreaIsTheFullScreenUnlessOverridden) {
  EXPECT_EQ(Device::SafeArea(), (Rect{0, 0, 1280, 720}));
  ::setenv("SUPERMARKET_SAFE_AREA", "40,0,1200,700", 1);
  EXPECT_EQ(Device::SafeArea(), (Rect{40, 0, 1200, 700}));
  EXPECT_EQ(Screen::safeArea(), (Rect{40, 0, 1200, 700}));
  Device::SetSafeArea(Rect{10, 20, 30, 40});  // a setter wins over the environment
  EXPECT_EQ(Device::SafeArea(), (Rect{10, 20, 30, 40}));
  EXPECT_EQ(Screen::safeArea(), (Rect{10, 20, 30, 40}));  // one value for the canvas and the game
  Screen::setSafeArea(Rect{1, 2, 3, 4});
  EXPECT_EQ(Device::SafeArea(), (Rect{1, 2, 3, 4}));
  // The set value has to go first, or it would hide the malformed variable tested next, which
  // falls back to the full screen with a log message.
  Device::ClearSafeArea();
  ::setenv("SUPERMARKET_SAFE_AREA", "oops", 1);
  LogCapture log;
  EXPECT_EQ(Device::SafeArea(), (Rect{0, 0, 1280, 720}));
  EXPECT_TRUE(log.contains("SUPERMARKET_SAFE_AREA must be"));
  ::unsetenv("SUPERMARKET_SAFE_AREA");
}

TEST(Device, QuitAndSleepTimeout) {
  Engine engine;
  Device::SetSleepTimeout(Device::kNeverSleep);
  EXPECT_EQ(Device::SleepTimeout(), -1);
  EXPECT_EQ(Screen::sleepTimeout, -1);
  // Quit is given no engine, so the one made above must be alive to receive the request.
  Device::Quit();
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
