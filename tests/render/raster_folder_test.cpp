// The kept rasters moved from the data folder to the cache folder: the old folder's rasters are
// dropped once, and nothing else is touched (the preferences live beside it).
#include "engine/render/raster_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/paths.h"

namespace fs = std::filesystem;

namespace {

class OldRasterFolder : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("raster_folder_" + std::to_string(::getpid()));
  fs::path data = dir / "data", old = data / "rasters", now = dir / "cache" / "rasters";
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(old);
    fs::create_directories(now);
    std::ofstream(data / "prefs.json") << "{\"unlocked\": 1}";
    std::ofstream(old / "0123456789abcdef.raster") << "pixels";
    std::ofstream(old / ".0123456789abcdef.raster.Xa81Zq") << "half";
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(OldRasterFolder, RastersGoAndTheFolderWithThemWhileThePreferencesStay) {
  EXPECT_EQ(eng::DropOldRasterFolder(old.string(), now.string()), 2);
  EXPECT_FALSE(fs::exists(old));
  EXPECT_EQ(fs::file_size(data / "prefs.json"), 15u);
  // Once gone there is nothing left to do.
  EXPECT_EQ(eng::DropOldRasterFolder(old.string(), now.string()), 0);
}

TEST_F(OldRasterFolder, WhatIsNotARasterKeepsTheFolder) {
  std::ofstream(old / "notes.txt") << "mine";
  fs::create_directories(old / "more.raster");  // a folder, whatever its name
  EXPECT_EQ(eng::DropOldRasterFolder(old.string(), now.string()), 2);
  EXPECT_TRUE(fs::exists(old / "notes.txt"));
  EXPECT_TRUE(fs::is_directory(old / "more.raster"));
  EXPECT_FALSE(fs::exists(old / "0123456789abcdef.raster"));
}

TEST_F(OldRasterFolder, TheFolderInUseAndALinkAreLeftAlone) {
  // The cache set to the data folder: old and new are one folder.
  EXPECT_EQ(eng::DropOldRasterFolder(old.string(), old.string()), 0);
  EXPECT_TRUE(fs::exists(old / "0123456789abcdef.raster"));
  fs::path link = data / "linked";
  fs::create_directory_symlink(old, link);
  EXPECT_EQ(eng::DropOldRasterFolder(link.string(), now.string()), 0);
  EXPECT_TRUE(fs::exists(old / "0123456789abcdef.raster"));
}

TEST(CacheFolder, FollowsANamedDataFolderElseTheXdgCacheHome) {
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
  ::unsetenv("SUPERMARKET_DATA_DIR");
  eng::Paths::SetDataFolder("");
  EXPECT_EQ(eng::RasterFolder(), "/somewhere/cache/supermarket/rasters");
  ::setenv("XDG_CACHE_HOME", "relative/cache", 1);  // not absolute: ignored, as XDG says
  ::setenv("HOME", "/home/child", 1);
  EXPECT_EQ(eng::Paths::CacheFolder(), "/home/child/.cache/supermarket");
  ::setenv("SUPERMARKET_DATA_DIR", "/data/sm", 1);
  EXPECT_EQ(eng::Paths::CacheFolder(), "/data/sm/cache");
  eng::Paths::SetDataFolder("/given");
  EXPECT_EQ(eng::Paths::CacheFolder(), "/given/cache");
  eng::Paths::SetDataFolder("");
  ::unsetenv("SUPERMARKET_DATA_DIR");
  ::unsetenv("XDG_CACHE_HOME");
  ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
