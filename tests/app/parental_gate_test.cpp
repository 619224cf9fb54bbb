#include "app/parental_gate.h"

#include <SDL2/SDL.h>

#include <map>
#include <set>
#include <sstream>

#include "app/privacy.h"
#include "app_test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace {

const std::string kRate = "https://play.google.com/store/apps/details?id=com.littlesteps.supermarket";
const std::string kKeypad = "ParentalGate/Panel/Board/Keypad/";

class Gate : public GameRun {
 protected:
  void SetUp() override {
    Start(1);
    Frames(2);
    log.clear();
  }
  int Opened() { return log.count("OpenURL: "); }
  std::string Instruction() {
    return Find("ParentalGate/Panel/Board/Instruction")->getComponent<eng::Text>()->text;
  }
  // The keys to tap, read as a grown-up reads them: the words of the instruction, then the
  // keys whose pictures show those digits.
  std::vector<std::string> Answer() {
    static const std::map<std::string, int> words = {{"zero", 0},  {"one", 1},  {"two", 2}, {"three", 3},
                                                     {"four", 4},  {"five", 5}, {"six", 6}, {"seven", 7},
                                                     {"eight", 8}, {"nine", 9}};
    std::string text = Instruction();
    const std::string lead = "tap the numbers ";
    size_t at = text.find(lead);
    EXPECT_NE(at, std::string::npos) << text;
    if (at == std::string::npos) return {};
    std::istringstream rest(text.substr(at + lead.size()));
    std::vector<std::string> keys;
    for (std::string word; rest >> word;) {
      while (!word.empty() && (word.back() == ',' || word.back() == '.')) word.pop_back();
      EXPECT_TRUE(words.count(word)) << "not a number word: " << word;
      keys.push_back(KeyShowing(words.at(word)));
    }
    return keys;
  }
  std::string KeyShowing(int digit) {
    for (int k = 0; k < 10; ++k) {
      std::string key = kKeypad + "Key " + std::to_string(k);
      if (Find(key)->getComponent<eng::Image>()->sprite->name() == "beverages/key_" + std::to_string(digit))
        return key;
    }
    ADD_FAILURE() << "no key shows " << digit;
    return kKeypad + "Key 0";
  }
  // The digits in key order: the keypad's layout this time.
  std::string Layout() {
    std::string s;
    for (int k = 0; k < 10; ++k)
      s += Find(kKeypad + "Key " + std::to_string(k))->getComponent<eng::Image>()->sprite->name().back();
    return s;
  }
  void TapAll(const std::vector<std::string>& keys) {
    for (const auto& k : keys) Tap(k);
  }
  // The right keys but the last one: another key, so the answer is wrong only at its end.
  std::vector<std::string> WrongAnswer() {
    std::vector<std::string> keys = Answer();
    std::string last = keys.back();
    keys.back() = last == kKeypad + "Key 0" ? kKeypad + "Key 1" : kKeypad + "Key 0";
    return keys;
  }
};

TEST_F(Gate, EveryLinkOpensOnceForTheNumbersWrittenInWords) {
  struct Case {
    const char* button;
    std::string address;
  };
  const Case cases[] = {
      {"Canvas/Safe Panel/Rate", kRate},
      {"Canvas/Safe Panel/Privacy", "https://littlesteps.example/2021/12/user-privacy.html"},
      {"Canvas/Safe Panel/More Games", "https://play.google.com/store/apps/developer?id=Pellowin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    log.clear();
    Tap(c.button);
    ASSERT_TRUE(Shown("ParentalGate/Panel"));
    EXPECT_EQ(Answer().size(), 3u) << Instruction();
    std::vector<std::string> keys = Answer();
    for (size_t i = 0; i + 1 < keys.size(); ++i) Tap(keys[i]);
    Seconds(1.0);
    EXPECT_EQ(Opened(), 0) << "nothing leaves the game before the last number";
    Tap(keys.back());
    EXPECT_EQ(log.count("OpenURL: " + c.address), 1) << log.text();
    EXPECT_EQ(Opened(), 1);
    EXPECT_FALSE(Shown("ParentalGate/Panel"));
    TapAll(keys);  // the hidden keys open nothing more
    Seconds(0.5);
    EXPECT_EQ(Opened(), 1);
  }
}

TEST_F(Gate, AWrongAnswerNeverOpensAndAsksNewNumbersUntilThePanelCloses) {
  Tap("Canvas/Safe Panel/Rate");
  std::string first = Instruction() + Layout();
  TapAll(WrongAnswer());
  EXPECT_EQ(Opened(), 0) << log.text();
  EXPECT_TRUE(Shown("ParentalGate/Panel")) << "one wrong answer asks again";
  EXPECT_NE(Instruction() + Layout(), first) << "with new numbers";
  TapAll(WrongAnswer());
  EXPECT_TRUE(Shown("ParentalGate/Panel"));
  TapAll(WrongAnswer());
  EXPECT_FALSE(Shown("ParentalGate/Panel")) << "the third wrong answer closes the panel";
  EXPECT_EQ(Opened(), 0);

  // Tapping every key in turn, or one key over and over, as a child might, opens nothing.
  Tap("Canvas/Safe Panel/Rate");
  for (int round = 0; round < 3 && Shown("ParentalGate/Panel"); ++round)
    for (int k = 0; k < 10 && Shown("ParentalGate/Panel"); ++k) Tap(kKeypad + "Key " + std::to_string(k));
  Tap("Canvas/Safe Panel/Rate");
  for (int i = 0; i < 30 && Shown("ParentalGate/Panel"); ++i) Tap(kKeypad + "Key 4");
  EXPECT_EQ(Opened(), 0) << log.text();

  // After wrong answers the right one still opens the page, once.
  Tap("Canvas/Safe Panel/Rate");
  TapAll(WrongAnswer());
  TapAll(Answer());
  EXPECT_EQ(log.count("OpenURL: " + kRate), 1) << log.text();
}

TEST_F(Gate, EachAskingIsANewTaskThatLeavesTheGamesDrawsAlone) {
  ParentalGate* gate = ParentalGate::Current();
  ASSERT_NE(gate, nullptr);
  auto tasks = [&](int n) {
    std::vector<std::string> seen;
    for (int i = 0; i < n; ++i) {
      gate->OpenLink(kRate);
      seen.push_back(Instruction() + " " + Layout());
      gate->Close();
    }
    return seen;
  };
  eng::Random::Seed(9);
  std::vector<std::string> a = tasks(12);
  uint64_t drawAfterGate = eng::Random::Next();
  eng::Random::Seed(9);
  uint64_t drawWithout = eng::Random::Next();
  EXPECT_EQ(drawAfterGate, drawWithout) << "opening the gate takes nothing from the game's own draws";
  EXPECT_EQ(std::set<std::string>(a.begin(), a.end()).size(), a.size()) << "a new task each time";
  eng::Random::Seed(9);
  EXPECT_EQ(tasks(12), a) << "the same seed asks the same numbers";
  std::set<std::string> layouts;
  for (const auto& t : a) layouts.insert(t.substr(t.size() - 10));
  EXPECT_GT(layouts.size(), 6u) << "the keys move";
}

TEST_F(Gate, TheOldHoldClosingOrBackOpensNothing) {
  // A 3 s hold anywhere on the panel, on a key too (one tap, one number), opens nothing.
  Tap("Canvas/Safe Panel/Rate");
  for (eng::Vec2 p : {CenterOf("ParentalGate/Panel/Board"),
                      CenterOf("ParentalGate/Panel/Board") + eng::Vec2{0, 50}, CenterOf(Answer().front())}) {
    Press(p);
    Seconds(3.5);
    Release(p);
  }
  Seconds(0.5);
  EXPECT_EQ(Opened(), 0) << log.text();
  EXPECT_TRUE(Shown("ParentalGate/Panel"));

  Tap("ParentalGate/Panel/Board/Close");
  EXPECT_FALSE(Shown("ParentalGate/Panel"));

  Tap("Canvas/Safe Panel/Rate");
  std::vector<std::string> keys = Answer();
  Tap(keys[0]);
  BackKey();
  EXPECT_FALSE(Shown("ParentalGate/Panel"));
  EXPECT_FALSE(Shown("Canvas/Exit Panel")) << "back leaves the gate first";
  Tap("Canvas/Safe Panel/Rate");
  Tap(keys[1]);
  Tap(keys[2]);
  EXPECT_EQ(Opened(), 0) << "a closed gate's numbers are forgotten";
}

TEST_F(Gate, WithTheSettingOffLinksOpenAtOnce) {
  eng::Settings::Set("parentalGate", false);
  Tap("Canvas/Safe Panel/Rate");
  EXPECT_EQ(log.count("OpenURL: " + kRate), 1);
  EXPECT_FALSE(Shown("ParentalGate/Panel"));
  Find("Canvas/Setting Panel/Board/Privacy")->getComponent<Privacy>()->Pri();
  EXPECT_EQ(Opened(), 2);
}

TEST_F(Gate, ABadIdentifierOrAMissingGateOpensNothing) {
  eng::Settings::Set("applicationIdentifier", "com.x;reboot");
  Tap("Canvas/Safe Panel/Rate");
  EXPECT_FALSE(Shown("ParentalGate/Panel"));
  EXPECT_TRUE(log.contains("bad application identifier")) << log.text();

  engine.destroy(Find("ParentalGate"));
  Frames(1);
  EXPECT_FALSE(ParentalGate::Open(kRate));
  EXPECT_TRUE(log.contains("Parental gate missing"));
  EXPECT_EQ(Opened(), 0);
}

TEST_F(Gate, OtherScenesReachTheGateByMessage) {
  EXPECT_TRUE(
      engine.sendMessage(Find("ParentalGate"), "OpenLink", std::string("https://littlesteps.example/terms")));
  EXPECT_TRUE(Shown("ParentalGate/Panel"));
  TapAll(Answer());
  EXPECT_EQ(log.count("OpenURL: https://littlesteps.example/terms"), 1);
}

// The window is hidden, minimised or unfocused while a grown-up is halfway through: whoever
// holds it when it comes back starts again with new numbers, and taps while it is away count
// for nothing. A key's press whose release is lost (the pointer left the window) is no tap.
TEST_F(Gate, NumbersTappedBeforeTheWindowWentAwayCountForNothing) {
  auto window = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    eng::FeedPlatformEvent(*platform, engine, &e);
  };
  struct Case {
    const char* what;
    Uint8 away, back;
    bool unfocused;
  };
  const Case cases[] = {
      {"unmapped", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, true},
      {"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, true},
      {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, true},
      {"left", SDL_WINDOWEVENT_LEAVE, SDL_WINDOWEVENT_ENTER, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    Tap("Canvas/Safe Panel/Rate");
    ASSERT_TRUE(Shown("ParentalGate/Panel"));
    std::vector<std::string> keys = Answer();
    Tap(keys[0]);
    Tap(keys[1]);
    Press(CenterOf(keys[2]));
    window(c.away);
    if (c.unfocused) TapAll(Answer());  // a window manager may keep the game running meanwhile
    window(c.back);
    Release(CenterOf(keys[2]));
    Seconds(1.0);
    EXPECT_EQ(Opened(), 0) << log.text();
    if (c.unfocused) {
      EXPECT_EQ(Find("ParentalGate/Panel/Board/Entry")->getComponent<eng::Text>()->text, "_  _  _");
    }
    // A fresh answer on the shown, focused window opens the page.
    Tap("ParentalGate/Panel/Board/Close");
    Tap("Canvas/Safe Panel/Rate");
    TapAll(Answer());
    EXPECT_EQ(log.count("OpenURL: " + kRate), 1) << log.text();
  }
}

// The age dialog's privacy link: the gate comes up above the dialog, and its keys take the
// taps even where the dialog lies beneath them.
class GateOnSplash : public Gate {
 protected:
  void SetUp() override {
    Start(0);
    Frames(2);
  }
};

TEST_F(GateOnSplash, TheAgeDialogsLinkOpensOnlyPastTheGateDrawnAboveIt) {
  eng::SceneObject* dialog = Find("AdsManager/ConsentDialogue");
  ASSERT_NE(dialog, nullptr);
  dialog->setActive(true);
  Frame();
  log.clear();
  Tap("AdsManager/ConsentDialogue/Panel/Privacy");
  ASSERT_TRUE(Shown("ParentalGate/Panel")) << log.text();
  TapAll(WrongAnswer());
  EXPECT_EQ(Opened(), 0);
  TapAll(Answer());
  EXPECT_EQ(Opened(), 1) << log.text();
  EXPECT_FALSE(Shown("ParentalGate/Panel"));
  EXPECT_TRUE(dialog->activeSelf()) << "the dialog waits below for its answer";
}

}  // namespace
