// Fullscreen at start, a choice of the grown-ups' page kept in the preference file: the
// executable's window then covers the screen; without it the window keeps its size.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/private_xvfb.h"

namespace {

namespace fs = std::filesystem;

// Width and height of a PNG, from its header.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  auto be = [&](int at) {
    return uint32_t{h[at]} << 24 | uint32_t{h[at + 1]} << 16 | uint32_t{h[at + 2]} << 8 | uint32_t{h[at + 3]};
  };
  return {be(16), be(20)};
}

TEST(FullscreenAtStart, ThePreferenceOpensTheWindowOverTheWholeScreen) {
  testsupport::PrivateXvfb xvfb("1600x900x24");  // larger than the game's 1280x720 window
  if (!xvfb.running()) GTEST_SKIP() << "no Xvfb here";
  if (!fs::exists(SUPERMARKET_EXE)) GTEST_SKIP() << "the executable is not built";
  xvfb.use();
  fs::path dir = fs::temp_directory_path() / ("fullscreen_start_" + std::to_string(::getpid()));
  struct Case {
    const char* prefs;
    uint32_t width, height;
    bool line;
  } cases[] = {{"{}", 1280, 720, false}, {R"({"fullscreen": 1})", 1600, 900, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefs);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.json") << c.prefs;
    fs::path shot = dir / "f.png", out = dir / "out.txt", leaks = dir / "lsan.txt";
    // A sanitised build would fail on the X libraries' leftovers.
    std::ofstream(leaks) << "leak:libdbus-1.so\nleak:libxcb\nleak:libX11\nleak:realloc\n";
    std::string cmd = "LSAN_OPTIONS=suppressions=" + leaks.string() + " " + std::string(SUPERMARKET_EXE) +
                      " --mute --seconds 2 --screenshot " + shot.string() + " --at 1.5 --data-dir " +
                      dir.string() + " > " + out.string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    std::ifstream in(out);
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << log;
    EXPECT_EQ(log.find("Window: fullscreen at start, as the preferences ask") != std::string::npos, c.line)
        << log;
    ASSERT_TRUE(fs::exists(shot)) << log;
    auto [w, h] = PngSize(shot);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
