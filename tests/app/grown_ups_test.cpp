// The grown-ups' choices on the played game: the settings switches kept in the preference
// file and read back at the next start, the grown-ups' page behind the gate, and what each of
// its controls does to the running game.
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/goodbye_cover.h"
#include "app/grown_ups_page.h"
#include "app_test_support.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "feedback/grown_up_choices.h"
#include "feedback/play_time_limit.h"

namespace {

const std::string kBoard = "Canvas/Setting Panel/Board/";
const std::string kPage = "Canvas/Grown-ups Page/Board/";
const std::string kKeypad = "ParentalGate/Panel/Board/Keypad/";

class GrownUps : public GameRun {
 protected:
  std::string PrefsPath() { return (temp / "prefs.json").string(); }
  void WritePrefs(const std::string& text) {
    std::ofstream(PrefsPath()) << text;
    eng::Preferences::Reload();
  }
  nlohmann::json ReadPrefs() {
    std::ifstream in(PrefsPath());
    return in ? nlohmann::json::parse(in) : nlohmann::json::object();
  }
  // A start as a player has it: the splash, then the menu.
  void StartTheGame() {
    Start(0);
    ASSERT_TRUE(RunUntilScene("MainMenu", 10));
    Frames(2);
  }
  // The keys a grown-up taps: the numbers written in words, found on the shuffled keypad.
  std::vector<std::string> GateAnswer() {
    static const std::map<std::string, int> words = {{"zero", 0},  {"one", 1},  {"two", 2}, {"three", 3},
                                                     {"four", 4},  {"five", 5}, {"six", 6}, {"seven", 7},
                                                     {"eight", 8}, {"nine", 9}};
    std::string text = Find("ParentalGate/Panel/Board/Instruction")->getComponent<eng::Text>()->text;
    const std::string lead = "tap the numbers ";
    size_t at = text.find(lead);
    EXPECT_NE(at, std::string::npos) << text;
    std::vector<std::string> keys;
    if (at == std::string::npos) return keys;
    std::istringstream rest(text.substr(at + lead.size()));
    for (std::string word; rest >> word;) {
      while (!word.empty() && (word.back() == ',' || word.back() == '.')) word.pop_back();
      for (int k = 0; k < 10; ++k) {
        std::string key = kKeypad + "Key " + std::to_string(k);
        if (Find(key)->getComponent<eng::Image>()->sprite->name() ==
            "beverages/key_" + std::to_string(words.at(word)))
          keys.push_back(key);
      }
    }
    return keys;
  }
  void PassTheGate() {
    ASSERT_TRUE(Shown("ParentalGate/Panel"));
    for (const auto& key : GateAnswer()) Tap(key);
    ASSERT_FALSE(Shown("ParentalGate/Panel"));
  }
  void OpenThePage() {
    Tap("Canvas/Safe Panel/Grown-ups");
    PassTheGate();
    ASSERT_TRUE(Shown("Canvas/Grown-ups Page"));
  }
  std::string Picture(const std::string& path) {
    return Find(path)->getComponent<eng::Image>()->sprite->name();
  }
};

TEST_F(GrownUps, TheSettingsSwitchesAreWrittenToThePreferenceFile) {
  StartTheGame();
  EXPECT_FALSE(std::filesystem::exists(PrefsPath())) << "a plain start writes nothing";
  Tap("Canvas/Safe Panel/Settings");
  for (const char* s : {"Music Switch", "Sound Switch", "Vibration Switch"}) Tap(kBoard + s);
  nlohmann::json prefs = ReadPrefs();
  EXPECT_EQ(prefs.value("music", -1), 0);
  EXPECT_EQ(prefs.value("sound", -1), 0);
  EXPECT_EQ(prefs.value("vibration", -1), 0);
  Tap(kBoard + "Music Switch");
  EXPECT_EQ(ReadPrefs().value("music", -1), 1);
  // Atomically: no temporary file is left beside it.
  for (auto& entry : std::filesystem::directory_iterator(temp))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

struct StartCase {
  const char* prefs;
  const char* logLine;  // empty: none expected
  bool musicPlays;
  float musicGain, listener;
  bool canVibrate;
};

std::string StartCaseName(const ::testing::TestParamInfo<StartCase>& info) {
  static const char* const names[] = {"Empty",    "SwitchesOff", "Volumes",
                                      "SoundOff", "Damaged",     "WrongValues"};
  return names[info.index];
}

class StartWith : public GrownUps, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartWith, AStartReadsTheChoicesBack) {
  const StartCase& c = GetParam();
  WritePrefs(c.prefs);
  StartTheGame();
  if (*c.logLine) {
    EXPECT_TRUE(log.contains(c.logLine)) << log.text();
  }
  EXPECT_EQ(Music().isPlaying(), c.musicPlays);
  EXPECT_FLOAT_EQ(Music().gain, c.musicGain);
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), c.listener);
  EXPECT_EQ(Sounds().canVibrate, c.canVibrate);
  Tap("Canvas/Safe Panel/Settings");
  EXPECT_EQ(Picture(kBoard + "Music Switch"), c.musicPlays ? "switch_on" : "switch_off");
  EXPECT_EQ(Picture(kBoard + "Sound Switch"), c.listener > 0 ? "switch_on" : "switch_off");
  EXPECT_EQ(Picture(kBoard + "Vibration Switch"), c.canVibrate ? "switch_on" : "switch_off");
  if (*c.logLine) {
    // A wrong value is dropped from the file, so the next read is quiet.
    log.clear();
    for (Choice each : {Choice::Music, Choice::MusicVolume}) GrownUpChoices::Get(each);
    EXPECT_FALSE(log.contains("cannot take"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, StartWith,
    ::testing::Values(StartCase{"{}", "", true, 1.0f, 1.0f, true},
                      StartCase{R"({"music": 0, "sound": 0, "vibration": 0})", "", false, 1.0f, 0.0f, false},
                      StartCase{R"({"musicVolume": 2, "soundVolume": 3})", "", true, 0.5f, 0.75f, true},
                      StartCase{R"({"sound": 0, "soundVolume": 1})", "", true, 1.0f, 0.0f, true},
                      // Damaged: the defaults, with the store's line.
                      StartCase{"{\"music\": 0,", "is damaged", true, 1.0f, 1.0f, true},
                      StartCase{R"({"musicVolume": 9, "music": "off", "vibration": 0.5})",
                                "Preference musicVolume has a value it cannot take", true, 1.0f, 1.0f, true}),
    StartCaseName);

TEST_F(GrownUps, ThePageOpensOnlyThroughTheGateWhichNeverSpeaks) {
  StartTheGame();
  AudioManager& am = Sounds();
  Tap("Canvas/Safe Panel/Grown-ups");
  ASSERT_TRUE(Shown("ParentalGate/Panel")) << "a child's tap meets the gate";
  EXPECT_FALSE(Shown("Canvas/Grown-ups Page"));
  // While the gate asks, no voice line or section name plays: it is a reading task only.
  for (int i = 0; i < 120; ++i) {
    Frame();
    ASSERT_FALSE(am.childVoiceSource->isPlaying());
    ASSERT_FALSE(am.selectionVoiceSource->isPlaying());
  }
  // A wrong answer opens nothing.
  std::vector<std::string> wrong = GateAnswer();
  wrong.back() = wrong.back() == kKeypad + "Key 0" ? kKeypad + "Key 1" : kKeypad + "Key 0";
  for (const auto& k : wrong) Tap(k);
  EXPECT_FALSE(Shown("Canvas/Grown-ups Page"));
  PassTheGate();
  EXPECT_TRUE(Shown("Canvas/Grown-ups Page"));
  EXPECT_FALSE(am.childVoiceSource->isPlaying());
  // The back key closes the page first.
  BackKey();
  EXPECT_FALSE(Shown("Canvas/Grown-ups Page"));
  EXPECT_FALSE(Shown("Canvas/Exit Panel"));
}

TEST_F(GrownUps, VolumeStepsSetTheGainsHeard) {
  StartTheGame();
  OpenThePage();
  // Sound off: what is heard is the music alone.
  Tap("Canvas/Grown-ups Page/Board/Close");
  Tap("Canvas/Safe Panel/Settings");
  Tap(kBoard + "Sound Switch");
  Tap(kBoard + "Close");
  Seconds(1);
  float full = Loudness(3);
  OpenThePage();
  Tap(kPage + "Music Step 2");
  EXPECT_FLOAT_EQ(Music().gain, 0.5f);
  EXPECT_EQ(ReadPrefs().value("musicVolume", -1), 2);
  EXPECT_EQ(Picture(kPage + "Music Step 2"), "grownups/step_2_on");
  EXPECT_EQ(Picture(kPage + "Music Step 3"), "grownups/step_3_off");
  float half = Loudness(3);
  ASSERT_GT(full, 0.01f) << "the music is heard in the rendered mix";
  EXPECT_NEAR(half / full, 0.5f, 0.1f) << full << " then " << half;
  // The loading screen's fade moves the music's volume, never the grown-ups' gain.
  Tap("Canvas/Grown-ups Page/Board/Close");
  Tap("Canvas/Safe Panel/Play");
  ASSERT_TRUE(RunUntilScene("Store", 10));
  EXPECT_FLOAT_EQ(Music().gain, 0.5f);

  // The sound volume is the listener's, while the sound switch is on.
  Tap("Canvas/Home Button");
  Tap("Canvas/Home Button");  // Home asks for a second tap before it leaves
  ASSERT_TRUE(RunUntilScene("MainMenu", 10));
  Frames(2);
  OpenThePage();
  Tap(kPage + "Sound Step 3");
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.0f) << "the sound switch is still off";
  Tap("Canvas/Grown-ups Page/Board/Close");
  Tap("Canvas/Safe Panel/Settings");
  Tap(kBoard + "Sound Switch");
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.75f);
}

TEST_F(GrownUps, TheSwitchesAndTheLimitAreStoredAndShown) {
  StartTheGame();
  OpenThePage();
  EXPECT_EQ(Picture(kPage + "House Ads Switch"), "switch_off") << "house ads are off on this build";
  struct Case {
    const char* control;
    const char* key;
    int value;
  } cases[] = {
      {"Fullscreen Switch", "fullscreen", 1},
      {"Shorter Waits Switch", "shorterWaits", 1},
      {"Reduced Motion Switch", "reducedMotion", 1},
      {"House Ads Switch", "houseAds", 1},
      {"Limit 20", "playLimitMinutes", 20},
      {"Reduced Motion Switch", "reducedMotion", 0},
      {"Limit 0", "playLimitMinutes", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    Tap(kPage + c.control);
    EXPECT_EQ(ReadPrefs().value(c.key, -1), c.value);
  }
  EXPECT_EQ(Picture(kPage + "Fullscreen Switch"), "switch_on");
  EXPECT_EQ(Picture(kPage + "Reduced Motion Switch"), "switch_off");
  // The marker sits on the chosen limit.
  Tap(kPage + "Limit 30");
  auto at = [&](const std::string& p) {
    return Find(p)->getComponent<eng::RectTransform>()->anchoredPosition;
  };
  EXPECT_EQ(at(kPage + "Limit Marker").x, at(kPage + "Limit 30").x);
  // Reduced motion reaches the engine at once.
  Tap(kPage + "Reduced Motion Switch");
  EXPECT_TRUE(eng::Tween::Calm());
  Tap(kPage + "Reduced Motion Switch");
  EXPECT_FALSE(eng::Tween::Calm());
}

class HouseAds : public GrownUps, public ::testing::WithParamInterface<bool> {};

// The loading screen after the store asks for an interstitial: the grown-ups' switch decides
// whether the mediation path shows one.
TEST_P(HouseAds, TheSwitchDecidesWhetherTheLoadingScreenShowsAnAd) {
  const bool on = GetParam();
  WritePrefs(on ? R"({"houseAds": 1})" : "{}");
  StartTheGame();
  Tap("Canvas/Safe Panel/Play");
  ASSERT_TRUE(RunUntilScene("Store", 10));
  Seconds(1);
  Tap("Canvas/Home Button");
  Tap("Canvas/Home Button");  // Home asks for a second tap before it leaves
  ASSERT_TRUE(RunUntilScene("0.LoadingScene", 1));
  Seconds(3);
  EXPECT_EQ(log.contains("OnInterstitialAdOpenedEvent"), on) << log.text();
  EXPECT_EQ(log.contains("AdsManager : ads are off (the grown-ups' page), ShowInterstitial skipped"), !on);
}

INSTANTIATE_TEST_SUITE_P(OffAndOn, HouseAds, ::testing::Bool());

TEST_F(GrownUps, AfterTheGoodbyeTheMenuWaitsForAGrownUpOrTheNextDay) {
  WritePrefs(R"({"goodbyeDay": ")" + PlayTimeLimit::Today() + R"("})");
  StartTheGame();
  ASSERT_TRUE(Shown("Canvas/Goodbye Cover"));
  Tap("Canvas/Safe Panel/Play");
  Seconds(1);
  EXPECT_EQ(engine.scenes().activeName(), "MainMenu") << "the cover takes the child's taps";
  Tap("Canvas/Goodbye Cover/Grown-ups");
  PassTheGate();
  EXPECT_FALSE(Shown("Canvas/Goodbye Cover"));
  EXPECT_FALSE(PlayTimeLimit::MenuWaits());
  Tap("Canvas/Safe Panel/Play");
  EXPECT_TRUE(RunUntilScene("Store", 10));

  // A goodbye of another day is over.
  WritePrefs(R"({"goodbyeDay": "2000-01-01"})");
  engine.scenes().loadScene(1);
  ASSERT_TRUE(RunUntilScene("MainMenu", 3));
  Frames(2);
  EXPECT_FALSE(Shown("Canvas/Goodbye Cover"));
}

}  // namespace
