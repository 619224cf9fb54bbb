// The game as a user installs it: `cmake --install` into a fresh prefix, and the Debian
// package CPack makes, unpacked into a fresh root. The installed game must start from its
// prefix alone: no source tree, no build folder, nothing of this machine's paths.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/shell.h"

namespace fs = std::filesystem;

namespace {

using testshell::Result;
using testshell::Shell;

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

bool Have(const char* program) { return Shell(std::string("command -v ") + program).status == 0; }

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A PNG's size from its header.
std::pair<int, int> PngSize(const fs::path& p) {
  std::string b = ReadAll(p);
  if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be = [&](size_t at) {
    return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
           (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
  };
  return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

class Install : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("install_test_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir / "home"); }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // The game as a user starts it: an empty environment (no SUPERMARKET_* variables), started
  // from a folder of its own, with only this search path for data besides its own prefix.
  // Where a private mount namespace can be had (root), the build folder and the source tree
  // are covered by an empty folder for the game, so it cannot reach them at all.
  Result Play(const fs::path& exe, const std::string& xdgDataDirs,
              const std::string& args = "--headless --seconds 5") {
    std::string game = "env -i PATH=/usr/bin:/bin HOME=" + Quote(dir / "home") +
                       " XDG_DATA_DIRS=" + xdgDataDirs + " ASAN_OPTIONS=detect_leaks=0 " + Quote(exe) + " " +
                       args;
    if (CanHideTrees()) {
      fs::create_directories(dir / "empty");
      std::string hide = "mount --bind " + Quote(dir / "empty") + " " + Quote(SUPERMARKET_BUILD_DIR) +
                         " && mount --bind " + Quote(dir / "empty") + " " + Quote(SUPERMARKET_SOURCE_DIR) +
                         " && test ! -e " + Quote(SUPERMARKET_SOURCE_ASSETS) + " && exec " + game;
      std::string quoted;
      for (char c : hide) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
      game = "unshare -m sh -c '" + quoted + "'";
    }
    return Shell("cd " + Quote(dir) + " && " + game);
  }
  static bool CanHideTrees() {
    static const bool can = Shell("unshare -m true").status == 0;
    return can;
  }

  // The checks every installed tree must pass, whatever made it; the store's run (most
  // sounds and pictures) once is enough, the trees hold the same files.
  void ExpectPlayableTree(const fs::path& prefix, bool openTheStore) {
    const fs::path share = prefix / "share";
    for (const char* file :
         {"bin/supermarket", "share/supermarket/settings.json", "share/supermarket/scenes/build.json",
          "share/supermarket/art/icon.svg", "share/supermarket/sounds/list.json",
          "share/supermarket/sounds/Click.ogg", "share/supermarket/voice/child_0.ogg",
          "share/supermarket/pictures/apple.svg", "share/supermarket/credits.md",
          "share/applications/com.littlesteps.supermarket.desktop",
          "share/metainfo/com.littlesteps.supermarket.metainfo.xml",
          "share/icons/hicolor/scalable/apps/com.littlesteps.supermarket.svg",
          "share/doc/supermarket/copyright", "share/doc/supermarket/changelog.gz",
          "share/doc/supermarket/LICENSE-CC-BY-4.0.txt"})
      EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    // The build's inputs stay behind: recipes and voice texts are not game data.
    EXPECT_FALSE(fs::exists(share / "supermarket/sounds/Click.sox"));
    EXPECT_FALSE(fs::exists(share / "supermarket/voice/child.txt"));
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
      std::string s = std::to_string(size);
      fs::path png = share / "icons/hicolor" / (s + "x" + s) / "apps/com.littlesteps.supermarket.png";
      EXPECT_EQ(PngSize(png), std::make_pair(size, size)) << png;
    }
    std::string desktop = ReadAll(share / "applications/com.littlesteps.supermarket.desktop");
    EXPECT_NE(desktop.find("\nExec=supermarket\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=com.littlesteps.supermarket\n"), std::string::npos) << desktop;
    // The window's class (tests/platform/launcher_window_test.cpp): a dock joins the two.
    EXPECT_NE(desktop.find("\nStartupWMClass=com.littlesteps.supermarket\n"), std::string::npos) << desktop;
    if (Have("desktop-file-validate")) {
      Result v =
          Shell("desktop-file-validate " + Quote(share / "applications/com.littlesteps.supermarket.desktop"));
      EXPECT_EQ(v.status, 0) << v.out;
    }
    ASSERT_TRUE(Have("appstreamcli"))
        << "appstreamcli is missing (Debian package appstream; tools/deps.sh installs it)";
    Result v = Shell("appstreamcli validate --pedantic --no-net " +
                     Quote(share / "metainfo/com.littlesteps.supermarket.metainfo.xml"));
    EXPECT_EQ(v.status, 0) << v.out;
    // Pedantic and clean: no warning, not even a pedantic one (AppStream 0.16 still calls the
    // developer element unknown, an info line only).
    EXPECT_EQ(v.out.find("W: "), std::string::npos) << v.out;
    EXPECT_EQ(v.out.find("P: "), std::string::npos) << v.out;

    // No path of this machine is compiled in, so nothing can lead the game back to the trees.
    std::string exe = ReadAll(prefix / "bin/supermarket");
    for (std::string tree :
         {std::string(SUPERMARKET_SOURCE_ASSETS), std::string(SUPERMARKET_GENERATED_ASSETS)})
      EXPECT_EQ(exe.find(tree), std::string::npos) << tree;

    // The start as a user sees it, then the store, which asks for most sounds and pictures.
    Result start = Play(prefix / "bin/supermarket", Quote(dir / "no-data"));
    EXPECT_EQ(start.status, 0) << start.out;
    EXPECT_NE(start.out.find("] "), std::string::npos) << "no log lines: " << start.out;
    ExpectNoErrors(start.out);
    if (!openTheStore) return;
    const fs::path dump = dir / "store.json";
    Result store = Play(prefix / "bin/supermarket", Quote(dir / "no-data"),
                        "--headless --seconds 3 --scene 3 --dump " + Quote(dump));
    EXPECT_EQ(store.status, 0) << store.out;
    ExpectNoErrors(store.out);
    EXPECT_NE(ReadAll(dump).find("\"buildIndex\": 3"), std::string::npos) << "the store did not open";
  }

  static void ExpectNoErrors(const std::string& log) {
    EXPECT_EQ(log.find("] error:"), std::string::npos) << log;
    EXPECT_EQ(log.find("not found"), std::string::npos) << log;
  }
};

TEST_F(Install, APrefixHoldsAGameThatRunsFromThereAloneOrThroughXdgDataDirs) {
  const fs::path first = dir / "first";
  Result inst =
      Shell("cmake --install " + Quote(SUPERMARKET_BUILD_DIR) + " --strip --prefix " + Quote(first));
  ASSERT_EQ(inst.status, 0) << inst.out;
  // Moved after the install: the game finds its data from where it lies.
  const fs::path prefix = dir / "moved";
  fs::rename(first, prefix);
  ExpectPlayableTree(prefix, true);

  // Beside no data of its own, the game looks through $XDG_DATA_DIRS, and without any data
  // it says where it looked and stops with status 2.
  fs::create_directories(dir / "elsewhere");
  const fs::path lone = dir / "elsewhere/supermarket";
  fs::create_hard_link(prefix / "bin/supermarket", lone);
  Result viaXdg = Play(lone, Quote(dir / "no-data") + ":" + Quote(prefix / "share"));
  EXPECT_EQ(viaXdg.status, 0) << viaXdg.out;
  ExpectNoErrors(viaXdg.out);
  Result none = Play(lone, Quote(dir / "no-data"));
  EXPECT_EQ(none.status, 2) << none.out;
  EXPECT_NE(none.out.find("cannot find the game's data"), std::string::npos) << none.out;
  EXPECT_NE(none.out.find((dir / "no-data/supermarket").string()), std::string::npos) << none.out;
}

TEST_F(Install, TheDebianPackageNamesItsRuntimePackagesAndRunsFromAFreshRoot) {
  // gzip in place of xz: the sanitizer build's executable is large, and the test is about
  // what the package holds, not how small it is.
  Result pack =
      Shell("cpack -G DEB -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip --config " +
            Quote(fs::path(SUPERMARKET_BUILD_DIR) / "CPackConfig.cmake") + " -B " + Quote(dir / "pkg"));
  ASSERT_EQ(pack.status, 0) << pack.out;
  std::vector<fs::path> debs;
  for (const auto& e : fs::directory_iterator(dir / "pkg"))
    if (e.path().extension() == ".deb") debs.push_back(e.path());
  ASSERT_EQ(debs.size(), 1u) << pack.out;
  const fs::path deb = debs[0];

  Result depends = Shell("dpkg-deb -f " + Quote(deb) + " Depends");
  ASSERT_EQ(depends.status, 0) << depends.out;
  for (const char* package :
       {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libopenal1", "libvorbisfile3",
        "libbox2d2", "libcurl4", "libstdc++6", "libc6", "fonts-dejavu-core"})
    EXPECT_NE(depends.out.find(package), std::string::npos) << package << " not in: " << depends.out;
  EXPECT_EQ(Shell("dpkg-deb -f " + Quote(deb) + " Section").out, "education\n");

  Result contents = Shell("dpkg-deb -c " + Quote(deb));
  for (const char* file : {"./usr/bin/supermarket", "./usr/share/supermarket/settings.json",
                           "./usr/share/applications/com.littlesteps.supermarket.desktop",
                           "./usr/share/metainfo/com.littlesteps.supermarket.metainfo.xml",
                           "./usr/share/icons/hicolor/48x48/apps/com.littlesteps.supermarket.png",
                           "./usr/share/doc/supermarket/copyright"})
    EXPECT_NE(contents.out.find(file), std::string::npos) << file;
  if (Have("lintian")) {
    Result lint = Shell("lintian --fail-on error " + Quote(deb));
    EXPECT_EQ(lint.status, 0) << lint.out;
  }

  const fs::path root = dir / "root";
  Result unpack = Shell("dpkg-deb -x " + Quote(deb) + " " + Quote(root));
  ASSERT_EQ(unpack.status, 0) << unpack.out;
  ExpectPlayableTree(root / "usr", false);
}

// The metainfo shows the game as it is: its screenshots are taken by the game itself
// (tools/make_screenshots.sh, the build's target "screenshots"), under this version's folder,
// whose release the metainfo lists.
TEST_F(Install, TheMetainfosScreenshotsAreTheGamesOwnForThisVersion) {
  std::string meta =
      ReadAll(fs::path(SUPERMARKET_SOURCE_DIR) / "packaging/com.littlesteps.supermarket.metainfo.xml");
  EXPECT_NE(meta.find("<release version=\"" SUPERMARKET_VERSION "\""), std::string::npos);
  const fs::path shots = dir / "shots";
  Result made = Shell("ASAN_OPTIONS=detect_leaks=0 " +
                      Quote(fs::path(SUPERMARKET_SOURCE_DIR) / "tools/make_screenshots.sh") + " " +
                      Quote(SUPERMARKET_EXE) + " " + Quote(shots));
  ASSERT_EQ(made.status, 0) << made.out;
  const std::string folder = "/screenshots/" SUPERMARKET_VERSION "/";
  std::vector<std::string> named, pixels;
  for (size_t at = meta.find("<image"); at != std::string::npos; at = meta.find("<image", at + 1)) {
    size_t start = meta.find('>', at) + 1, end = meta.find("</image>", at);
    std::string url = meta.substr(start, end - start);
    SCOPED_TRACE(url);
    EXPECT_EQ(url.rfind("https://", 0), 0u);
    ASSERT_NE(url.find(folder), std::string::npos) << "not this version's folder";
    std::string name = url.substr(url.rfind('/') + 1);
    EXPECT_EQ(PngSize(shots / name), std::make_pair(1280, 720)) << "not taken: " << name;
    named.push_back(name);
    pixels.push_back(ReadAll(shots / name));
  }
  EXPECT_GE(named.size(), 3u);
  size_t taken = 0;
  for (const auto& e : fs::directory_iterator(shots)) taken += e.path().extension() == ".png";
  EXPECT_EQ(taken, named.size()) << "a screenshot is taken that the metainfo does not show";
  for (size_t i = 0; i < pixels.size(); ++i)
    for (size_t j = i + 1; j < pixels.size(); ++j)
      EXPECT_NE(pixels[i], pixels[j]) << named[i] << " " << named[j];
}

}  // namespace
