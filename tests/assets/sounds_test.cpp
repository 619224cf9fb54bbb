// Every generated sound decodes, is audible, has a plausible length, and loops cleanly;
// the sound list holds exactly the names the game asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "assets/decoded_sound.h"

namespace {

namespace fs = std::filesystem;
// The path comes from a macro the build must define. The tests expect two folders under it:
// sounds, with list.json beside the clips, and voice.
const fs::path kGenerated = SUPERMARKET_GENERATED_ASSETS;

// The named effects the game plays and stops, in the registry's order (the music comes first).
const std::vector<std::string> kNamedSounds = {"Click",
                                               "ButtonActive",
                                               "Door",
                                               "SceneStart",
                                               "Grid",
                                               "ItemJump",
                                               "WrongItemClicked",
                                               "ItemPick",
                                               "Galat",
                                               "SceneCompleted",
                                               "ChangeSelection",
                                               "iceMachine",
                                               "IcecreamFilling",
                                               "Sprinkles",
                                               "Celebration",
                                               "MachineBtn",
                                               "ZoomEffect",
                                               "Scan",
                                               "CoinCollect",
                                               "Ball Collision With Glass",
                                               "Conveyor belt",
                                               "Candy button 1",
                                               "Candy button 2",
                                               "Candy button 3",
                                               "Wrong Selection",
                                               "Drop Thing in Shopping Cart",
                                               "Code Generate",
                                               "Drop Thing in Plastic Bag",
                                               "Take a Plastic Bag"};
// These are names from the sound list, whereas kLoopFiles holds file names without extension. The
// music is one entry, "Music", in the list but two tunes on disk, so the sets differ and a new
// loop belongs in both.
const std::set<std::string> kLoops = {"Music", "Conveyor belt", "iceMachine", "IcecreamFilling"};
// The files of the looping sounds: the two tunes and the machines' hums.
const std::set<std::string> kLoopFiles = {"theme_menu", "theme_street", "Conveyor belt", "iceMachine",
                                          "IcecreamFilling"};

// Voice files are numbered from zero, so 20 lines means child_0.ogg to child_19.ogg.
constexpr int kChildVoiceLines = 20;
constexpr int kSectionNames = 7;
constexpr double kAudibleRms = 0.02;  // about -34 dBFS
// A seamless loop's jump is one more ordinary step; a click is many times the largest one.
constexpr double kSeamlessJumpRatio = 1.5;

// Parsing runs with exceptions off, so a missing or malformed list comes back as a discarded value
// instead of throwing. The caller must check the result's type before walking it.
nlohmann::json ReadSoundList() {
  std::ifstream in(kGenerated / "sounds" / "list.json");
  EXPECT_TRUE(in) << "no sound list in " << kGenerated;
  return nlohmann::json::parse(in, nullptr, false);
}

// One sound file with the range its length must fall in, both ends included.
struct Expected {
  fs::path file;
  double shortest, longest;  // seconds
};

// Gathers the files from the folders rather than from the name lists, so an extra .ogg that no
// list mentions is checked too. Directory order is unspecified, so callers must not rely on it.
std::vector<Expected> EveryGeneratedSound() {
  std::vector<Expected> all;
  for (const auto& entry : fs::directory_iterator(kGenerated / "sounds")) {
    // Skips list.json, which shares the folder with the clips.
    if (entry.path().extension() != ".ogg") continue;
    // The street's tune plays through a visit of a few minutes; the menu's is heard briefly.
    if (entry.path().stem() == "theme_street")
      all.push_back({entry.path(), 90, 180});
    else if (entry.path().stem() == "theme_menu")
      all.push_back({entry.path(), 45, 120});
    else
      all.push_back({entry.path(), 0.05, 5});
  }
  for (const auto& entry : fs::directory_iterator(kGenerated / "voice"))
    if (entry.path().extension() == ".ogg") all.push_back({entry.path(), 0.3, 6});
  return all;
}

TEST(SoundList, NamesTheMusicThenEveryEffectWithItsLoopFlag) {
  const nlohmann::json list = ReadSoundList();
  ASSERT_TRUE(list.is_array());
  std::vector<std::string> names;
  for (const auto& entry : list) {
    const std::string name = entry.value("name", "");
    names.push_back(name);
    // The fallback is the opposite of the expected flag, so an entry without "loop" fails instead
    // of passing by default. For "Door" a missing flag reads as true while false is expected.
    EXPECT_EQ(entry.value("loop", !kLoops.count(name)), kLoops.count(name) == 1) << name;
    // An entry without "file" falls back to "?", a name no sound has, so the existence check
    // fails.
    EXPECT_TRUE(fs::exists(kGenerated / "sounds" / entry.value("file", "?"))) << name;
  }
  std::vector<std::string> expected = {"Music"};
  expected.insert(expected.end(), kNamedSounds.begin(), kNamedSounds.end());
  // Comparing whole vectors catches a missing, extra, repeated or misplaced name alike.
  EXPECT_EQ(names, expected);
}

TEST(GeneratedSounds, EveryVoiceLineAndSectionNameExists) {
  for (int i = 0; i < kChildVoiceLines; ++i)
    EXPECT_TRUE(fs::exists(kGenerated / "voice" / ("child_" + std::to_string(i) + ".ogg"))) << i;
  for (int i = 0; i < kSectionNames; ++i)
    EXPECT_TRUE(fs::exists(kGenerated / "voice" / ("section_" + std::to_string(i) + ".ogg"))) << i;
}

TEST(GeneratedSounds, DecodeAreAudibleAndPlausiblyLong) {
  const auto all = EveryGeneratedSound();
  // The floor is 1 + 29 + 20 + 7 = 57 files, which keeps the loop below from passing on empty
  // folders. It is a minimum because the music counts once here but has two tune files.
  EXPECT_GE(all.size(), 1 + kNamedSounds.size() + kChildVoiceLines + kSectionNames);
  for (const auto& expected : all) {
    SCOPED_TRACE(expected.file.string());
    DecodedSound sound;
    std::string error;
    // A failed decode ends the whole test, since the checks below need the samples; files after it
    // go unchecked in that run.
    ASSERT_TRUE(DecodeOgg(expected.file, sound, error)) << error;
    EXPECT_GT(sound.Rms(), kAudibleRms);
    EXPECT_GE(sound.Seconds(), expected.shortest);
    EXPECT_LE(sound.Seconds(), expected.longest);
  }
}

TEST(GeneratedSounds, LoopsHaveNoJumpAtTheLoopPoint) {
  for (const std::string& name : kLoopFiles) {
    SCOPED_TRACE(name);
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(DecodeOgg(kGenerated / "sounds" / (name + ".ogg"), sound, error)) << error;
    // Each channel is judged alone, so a click on one side is not hidden by a smooth other side.
    for (const auto& channel : sound.channels) EXPECT_LE(LoopJumpRatio(channel), kSeamlessJumpRatio);
  }
}

// The seam check itself: a tone cut mid-period clicks, one cut after whole periods does not.
TEST(GeneratedSounds, SeamCheckTellsAClickFromAWholePeriodLoop) {
  // One second at 44100 samples, so the cycle count is also the frequency in hertz, and a whole
  // number ends exactly where the tone began.
  auto tone = [](double cycles) {
    std::vector<float> s(44100);
    for (std::size_t i = 0; i < s.size(); ++i)
      s[i] = static_cast<float>(0.8 *
                                std::sin(2 * std::numbers::pi * cycles * static_cast<double>(i) / 44100.0));
    return s;
  };
  EXPECT_LE(LoopJumpRatio(tone(220)), kSeamlessJumpRatio);
  // The extra quarter period ends near the peak of 0.8 and wraps to 0, while an ordinary step is
  // at most about 0.025. That jump is some 32 times larger, well clear of the bound of 10.
  EXPECT_GT(LoopJumpRatio(tone(220.25)), 10);
}

}  // namespace
