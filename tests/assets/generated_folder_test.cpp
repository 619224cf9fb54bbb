// A build folder made by an older checkout keeps what that checkout generated. The page packs
// the whole generated folder and the install copies it, so whatever the build no longer makes
// must go when the build is configured again, and only that.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/shell.h"

namespace {

namespace fs = std::filesystem;

using testshell::Shell;

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

TEST(GeneratedFolder, ConfiguringAgainRemovesWhatTheBuildNoLongerMakes) {
  const fs::path build = fs::temp_directory_path() / ("generated_folder_test_" + std::to_string(::getpid()));
  fs::remove_all(build);
  const fs::path gen = build / "gen";
  // Left by older checkouts: the music before it was made from scores, a voice line the text
  // no longer has, a picture since dropped from the list.
  const char* stale[] = {"sounds/Music.ogg", "voice/child_999.ogg", "pictures/no_longer_listed.svg"};
  // Made by this checkout (their contents are the build's business, not the configure's).
  const char* made[] = {"sounds/list.json", "sounds/Click.ogg", "voice/child_0.ogg", "pictures/milk.svg"};
  for (const char* f : stale) Write(gen / f, "old");
  for (const char* f : made) Write(gen / f, "made");

  testshell::Result r = Shell("cmake -S '" SUPERMARKET_SOURCE_DIR "' -B '" + build.string() +
                              "' -DSUPERMARKET_TESTS=OFF -DSUPERMARKET_BENCH=OFF");
  ASSERT_EQ(r.status, 0) << r.out;
  for (const char* f : stale) {
    EXPECT_FALSE(fs::exists(gen / f)) << f << " is still in the generated folder";
    EXPECT_NE(r.out.find(f), std::string::npos) << "the configure does not say it removed " << f << ":\n"
                                                << r.out;
  }
  for (const char* f : made) EXPECT_TRUE(fs::exists(gen / f)) << f << " was removed, yet the build makes it";
  fs::remove_all(build);
}

}  // namespace
