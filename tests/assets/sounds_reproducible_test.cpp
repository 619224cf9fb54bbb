// The sound makers give the same file byte for byte each time (no dither, seeds or dates in
// them): a jingle played again from its score and a voice line spoken again equal the
// build's own files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class SoundsReproducible : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("sounds_again_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Runs a tool of tools/ with these arguments; true when it succeeded.
  static bool Run(const std::string& tool, const std::string& args) {
    std::string cmd = "bash '" + std::string(SUPERMARKET_SOURCE_DIR) + "/tools/" + tool + "' " + args;
    return std::system(cmd.c_str()) == 0;
  }
  static std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }
};

TEST_F(SoundsReproducible, AJinglePlayedAgainIsTheBuildsFileByteForByte) {
  const fs::path score = fs::path(SUPERMARKET_SOURCE_ASSETS) / "music" / "ItemPick.abc";
  const fs::path again = dir / "ItemPick.ogg";
  ASSERT_TRUE(
      Run("make_music.sh", Quoted(score) + " " + Quoted(SUPERMARKET_SOUNDFONT) + " " + Quoted(again)));
  const std::string made = Bytes(fs::path(SUPERMARKET_GENERATED_ASSETS) / "sounds" / "ItemPick.ogg");
  ASSERT_FALSE(made.empty());
  EXPECT_TRUE(Bytes(again) == made);
}

TEST_F(SoundsReproducible, AVoiceLineSpokenAgainIsTheBuildsFileByteForByte) {
  const fs::path texts = fs::path(SUPERMARKET_SOURCE_ASSETS) / "voice" / "child.txt";
  const fs::path again = dir / "child_10.ogg";
  ASSERT_TRUE(Run("make_voice.sh", Quoted(texts) + " 10 " + Quoted(again)));
  const std::string made = Bytes(fs::path(SUPERMARKET_GENERATED_ASSETS) / "voice" / "child_10.ogg");
  ASSERT_FALSE(made.empty());
  EXPECT_TRUE(Bytes(again) == made);
}

}  // namespace
