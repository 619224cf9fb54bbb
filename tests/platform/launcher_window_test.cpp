// The window as the desktop sees it, on a private X server: its class is the application
// identifier (the desktop entry's name and StartupWMClass), it carries an icon, and its kept
// rasters go to the cache folder, the old folder beside the preferences being dropped once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/private_xvfb.h"

namespace fs = std::filesystem;

namespace {

// Starts the built game as a child process with temporary data and cache folders, waits until it
// has written a screenshot and a cached raster, then asks xwininfo and xprop about the live
// window. The child is stopped and reaped before its log and preferences are read. The helpers
// return a command's output or a file's text whole, and an empty string when nothing could be
// opened, so a failed lookup shows up in the expectations.
std::string Output(const std::string& cmd) {
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(LauncherWindow, ClassIconAndRasterCacheAreWhereTheDesktopLooks) {
  testsupport::PrivateXvfb x;
  if (!x.running()) GTEST_SKIP() << "no Xvfb here";
  x.use();
  fs::path dir = fs::temp_directory_path() / ("launcher_window_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::path data = dir / "data" / "supermarket", cache = dir / "cache" / "supermarket";
  fs::create_directories(data / "rasters");
  const std::string prefs = "{\"RewardedItem\": 1}";
  std::ofstream(data / "prefs.json") << prefs;
  // One planted file in the old place; the log line checked at the end must therefore count
  // exactly 1 dropped.
  std::ofstream(data / "rasters" / "00000000000000aa.raster") << "an old raster";
  fs::path shot = dir / "street.png", leaks = dir / "lsan.txt", log = dir / "out.txt";
  std::ofstream(leaks) << "leak:libdbus-1.so\nleak:libxcb\nleak:libX11\nleak:realloc\n";

  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    ::unsetenv("SUPERMARKET_DATA_DIR");
    ::unsetenv("SDL_VIDEO_X11_WMCLASS");
    ::setenv("SUPERMARKET_RENDERER", "software", 1);
    ::setenv("LSAN_OPTIONS", ("suppressions=" + leaks.string()).c_str(), 1);
    std::freopen(log.c_str(), "w", stdout);
    std::freopen(log.c_str(), "a", stderr);
    ::execl(SUPERMARKET_EXE, SUPERMARKET_EXE, "--mute", "--scene", "3", "--seconds", "60", "--screenshot",
            shot.c_str(), "--at", "3", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Up to 1200 waits of 50 ms, so 60 s at most, the same span the child is told to run.
  for (int i = 0; i < 1200 && !fs::exists(shot); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The street's rasters are written on the worker, soon after they are made.
  auto kept = [&] {
    // With the error code a cache folder that does not exist yet counts as 0 instead of throwing,
    // which lets the loop below poll before the game has created it.
    int n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(cache / "rasters", ec))
      n += e.path().extension() == ".raster";
    return n;
  };
  for (int i = 0; i < 200 && kept() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::string display = "DISPLAY=" + x.display() + " ";
  std::string tree = Output(display + "xwininfo -root -tree");
  // xwininfo prints the hexadecimal window id ahead of the title on the same line, so the search
  // goes back from the title to the nearest "0x" and cuts at the next space: 0x400006
  // "Supermarket" gives 0x400006.
  size_t named = tree.find("\"Supermarket\"");
  std::string id;
  if (named != std::string::npos) {
    size_t start = tree.rfind("0x", named);
    id = tree.substr(start, tree.find(' ', start) - start);
  }
  std::string wmClass = id.empty() ? "" : Output(display + "xprop -id " + id + " WM_CLASS");
  // The property dump includes the icon's pixels; the size heading stands at its start, so 200
  // bytes are enough.
  std::string icon = id.empty() ? "" : Output(display + "xprop -id " + id + " _NET_WM_ICON | head -c 200");
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::string out = Read(log);

  // Fatal checks wait until the child is reaped, because ASSERT returns at once and would leave
  // the game running.
  ASSERT_FALSE(id.empty()) << tree << out;
  EXPECT_EQ(wmClass, "WM_CLASS(STRING) = \"com.littlesteps.supermarket\", \"com.littlesteps.supermarket\"\n");
  EXPECT_NE(icon.find("Icon (128 x 128)"), std::string::npos) << icon;
  EXPECT_EQ(out.find("Cannot draw the window icon"), std::string::npos) << out;
  EXPECT_GE(kept(), 1) << "no raster kept in " << cache << "\n" << out;
  EXPECT_FALSE(fs::exists(data / "rasters")) << "the old raster folder is still there";
  EXPECT_NE(out.find("dropped 1 from " + (data / "rasters").string()), std::string::npos) << out;
  EXPECT_EQ(Read(data / "prefs.json"), prefs);
  fs::remove_all(dir);
}

}  // namespace
