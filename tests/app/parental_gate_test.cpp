#include <SDL2/SDL.h>

#include "app/parental_gate.h"
#include "app/privacy.h"
#include "app_test_support.h"

namespace {

const std::string kRate = "https://play.google.com/store/apps/details?id=com.littlesteps.supermarket";
const std::string kHold = "ParentalGate/Panel/Board/Hold";

class Gate : public GameRun {
 protected:
  void SetUp() override {
    Start(1);
    Frames(2);
    log.clear();
  }
  int Opened() { return log.count("OpenURL: "); }
  void Hold(double seconds) {
    eng::Vec2 p = CenterOf(kHold);
    Press(p);
    Seconds(seconds - 1.0 / 60);
    Release(p);
  }
};

TEST_F(Gate, EveryLinkWaitsForAThreeSecondHold) {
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
    EXPECT_TRUE(Shown("ParentalGate/Panel"));
    Seconds(1.0);
    EXPECT_EQ(Opened(), 0) << "nothing leaves the game before the hold";
    Hold(3.05);
    EXPECT_EQ(log.count("OpenURL: " + c.address), 1) << log.text();
    EXPECT_FALSE(Shown("ParentalGate/Panel"));
  }
}

TEST_F(Gate, LettingGoEarlyClosingOrBackOpensNothing) {
  Tap("Canvas/Safe Panel/Rate");
  Hold(2.0);
  EXPECT_FALSE(Shown("ParentalGate/Panel"));
  Seconds(2.0);

  Tap("Canvas/Safe Panel/Rate");
  Tap("ParentalGate/Panel/Board/Close");
  EXPECT_FALSE(Shown("ParentalGate/Panel"));

  Tap("Canvas/Safe Panel/Rate");
  BackKey();
  EXPECT_FALSE(Shown("ParentalGate/Panel"));
  EXPECT_FALSE(Shown("Canvas/Exit Panel")) << "back leaves the gate first";

  // A press beside the marked button does not count, however long.
  Tap("Canvas/Safe Panel/Rate");
  eng::Vec2 beside = CenterOf(kHold) + eng::Vec2{250, 0};
  Press(beside);
  Seconds(3.5);
  Release(beside);
  Seconds(0.5);
  EXPECT_EQ(Opened(), 0) << log.text();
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
  EXPECT_TRUE(engine.sendMessage(Find("ParentalGate"), "OpenLink", std::string("https://littlesteps.example/terms")));
  EXPECT_TRUE(Shown("ParentalGate/Panel"));
  Hold(3.05);
  EXPECT_EQ(log.count("OpenURL: https://littlesteps.example/terms"), 1);
}

// The window is hidden, minimised, unfocused or left while the grown-up's finger is on the
// button; its release never arrives. Coming back, the press must not count as held.
TEST_F(Gate, APressWhoseReleaseIsLostWithTheWindowOpensNothing) {
  auto window = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    eng::FeedPlatformEvent(*platform, engine, &e);
  };
  const std::pair<const char*, std::vector<Uint8>> cases[] = {
      {"unmapped", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}},
      {"minimised", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}},
      {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}},
      {"left", {SDL_WINDOWEVENT_LEAVE, SDL_WINDOWEVENT_ENTER}},
  };
  for (const auto& [what, events] : cases) {
    SCOPED_TRACE(what);
    log.clear();
    Tap("Canvas/Safe Panel/Rate");
    Press(CenterOf(kHold));
    Seconds(1.0);
    window(events[0]);
    Seconds(1.0);  // a window manager may keep the game running meanwhile
    window(events[1]);
    Seconds(3.0);
    EXPECT_EQ(Opened(), 0) << log.text();
    EXPECT_FALSE(engine.input().pointerHeld());
    // A fresh hold on the shown, focused window still opens the page.
    if (!Shown("ParentalGate/Panel")) Tap("Canvas/Safe Panel/Rate");
    Hold(3.05);
    EXPECT_EQ(log.count("OpenURL: " + kRate), 1) << log.text();
    Seconds(1.0);
  }
}

}  // namespace
