/*
 * Plays the main menu as a child would, with taps, keys and stepped time, and checks what shows,
 * what is heard in the rendered mix and what is logged. Each test starts afresh in the menu scene
 * through the fixture, whose helpers look objects up by path on the running game. Sound is checked
 * both as state, such as the listener's volume and the music source, and as loudness, so a switch
 * that only changed its picture would fail. Waits between steps matter, because a click still
 * ringing would spoil the next measurement.
 */
#include "app/main_menu.h"

#include <SDL2/SDL.h>

#include "app_test_support.h"
#include "engine/animation/animation_player.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace {

const std::string kBoard = "Canvas/Setting Panel/Board/";

class Menu : public GameRun {
 protected:
  void SetUp() override {
    Start(1);
    Frames(2);
  }
  MainMenu& menu() { return *Find("MainMenu")->getComponent<MainMenu>(); }
  // Looks the image up anew at each call, so it stays right after the scene has been left and
  // loaded again.
  const eng::Sprite* Picture(const std::string& path) {
    return Find(path)->getComponent<eng::Image>()->sprite;
  }
  void OpenSettings() {
    Tap("Canvas/Safe Panel/Settings");
    ASSERT_TRUE(Shown("Canvas/Setting Panel"));
  }
};

TEST_F(Menu, TheCartRollsInWithABounceAndThePlayersBlink) {
  eng::SceneObject* cart = Find("Canvas/Safe Panel/Cart");
  float x0 = cart->transform().localPosition().x;
  EXPECT_GT(x0, 500);
  Seconds(3.1);
  EXPECT_NEAR(cart->transform().localPosition().x, MainMenu::kCartX, 1e-3f);
  EXPECT_TRUE(cart->getComponent<eng::AnimationPlayer>()->isPlaying());

  // Each character's eyes close for 0.3-0.5 s and stay open for 1-1.5 s, on its own timer.
  for (const char* who : {"Boy", "Girl"}) {
    SCOPED_TRACE(who);
    eng::SceneObject* eyes = Find(std::string("Canvas/Safe Panel/") + who + "/Eyes");
    int closedRuns = 0, frame = 0, runStart = 0;
    bool was = eyes->activeSelf();
    std::vector<int> closed, open;
    for (; frame < 600; ++frame) {
      Frame();
      bool now = eyes->activeSelf();
      // An active Eyes object is the closed state, so a run that ends while it was active is filed
      // under closed. Runs are counted in frames, from one change to the next.
      if (now != was) {
        (was ? closed : open).push_back(frame - runStart);
        runStart = frame;
        closedRuns += was;
        was = now;
      }
    }
    // Ten seconds hold at least four full blink cycles even at the longest, 0.5 s closed plus 1.5
    // s open.
    ASSERT_GE(closedRuns, 3);
    // The first run of each began before the count did.
    for (size_t i = 1; i < closed.size(); ++i) EXPECT_TRUE(closed[i] >= 17 && closed[i] <= 31) << closed[i];
    // At 60 frames a second 1 to 1.5 s is 60 to 90 frames, with one frame of slack at either end;
    // the closed range of 17 to 31 comes from 18 to 30 in the same way.
    for (size_t i = 1; i < open.size(); ++i) EXPECT_TRUE(open[i] >= 59 && open[i] <= 91) << open[i];
  }
}

TEST_F(Menu, TheSwitchesShowTheRealStateAfterAVisitToTheStoreAndBack) {
  ASSERT_TRUE(Music().isPlaying());
  OpenSettings();
  Tap(kBoard + "Music Switch");
  Tap(kBoard + "Sound Switch");
  EXPECT_EQ(Picture(kBoard + "Music Switch")->name(), "switch_off");
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
  Seconds(1.0);  // the switch's click fades out
  EXPECT_LT(Loudness(0.5), 1e-4f);

  // To the store and back with its home button, as a child would.
  Tap("Canvas/Setting Panel/Board/Close");
  Tap("Canvas/Safe Panel/Play");
  ASSERT_TRUE(RunUntilScene("Store", 10));
  Seconds(1.0);
  Tap("Canvas/Home Button");
  Tap("Canvas/Home Button");  // Home asks for a second tap before it leaves
  ASSERT_TRUE(RunUntilScene("MainMenu", 10));
  Frames(3);
  // Checked before the settings open, so the silence must have lasted through both scene changes
  // and not come from opening the panel.
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_EQ(eng::AudioListener::volume(), 0.0f);

  OpenSettings();
  EXPECT_EQ(Picture(kBoard + "Music Switch")->name(), "switch_off");
  EXPECT_EQ(Picture(kBoard + "Sound Switch")->name(), "switch_off");
  EXPECT_EQ(Picture(kBoard + "Vibration Switch")->name(), "switch_on");
  // One press each turns them back on.
  Tap(kBoard + "Music Switch");
  Tap(kBoard + "Sound Switch");
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
}

TEST_F(Menu, SoundOffSilencesEffectsButTheMusicPlaysOn) {
  OpenSettings();
  Tap(kBoard + "Sound Switch");
  EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_GT(Loudness(0.5), 0.001f) << "the music ignores the listener volume";

  // With the music gone too, any loudness left in the mix could only be the click.
  Tap(kBoard + "Music Switch");
  Sounds().Play("Click");
  EXPECT_LT(Loudness(0.3), 1e-4f) << "with the music off the click is silent";
  Tap(kBoard + "Sound Switch");
  EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
  EXPECT_GT(Loudness(0.1), 0.001f) << "the switch's own click is heard again";
}

TEST_F(Menu, VibrationOnVibratesOnceAndOffDoesNot) {
  OpenSettings();
  log.clear();
  Tap(kBoard + "Vibration Switch");
  EXPECT_FALSE(Sounds().canVibrate);
  EXPECT_EQ(log.count("Vibrate"), 0);
  Tap(kBoard + "Vibration Switch");
  EXPECT_TRUE(Sounds().canVibrate);
  // The count runs over both taps, so switching off added nothing to it.
  EXPECT_EQ(log.count("Vibrate"), 1);
}

TEST_F(Menu, TheBackKeyClosesTheSettingsSilentlyThenAsksBeforeQuitting) {
  OpenSettings();
  eng::AudioSource* click = Effect("Click");
  // Lets the click of the opening tap end; otherwise the later checks could not tell it from one
  // made by the back key.
  Seconds(1.0);
  ASSERT_FALSE(click->isPlaying());
  BackKey();
  EXPECT_FALSE(Shown("Canvas/Setting Panel"));
  EXPECT_FALSE(Shown("Canvas/Exit Panel"));
  EXPECT_FALSE(click->isPlaying());
  BackKey();
  EXPECT_TRUE(Shown("Canvas/Exit Panel"));

  Tap("Canvas/Exit Panel/Board/No");
  EXPECT_FALSE(Shown("Canvas/Exit Panel"));
  EXPECT_FALSE(click->isPlaying());
  EXPECT_FALSE(engine.quitRequested());
  BackKey();
  Tap("Canvas/Exit Panel/Board/Yes");
  EXPECT_TRUE(engine.quitRequested());
}

// Escape from the keyboard and the back key both open the exit question and, pressed again,
// close it without quitting.
TEST_F(Menu, EscapeOrBackAgainClosesTheExitQuestion) {
  // Sends a real key event through the platform layer. The input frame begins before the event is
  // fed, so that the press belongs to the step that follows.
  auto escape = [&] {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    engine.input().beginFrame();
    eng::FeedPlatformEvent(*platform, engine, &e);
    engine.step(1.0f / 60.0f);
  };
  escape();
  EXPECT_TRUE(Shown("Canvas/Exit Panel"));
  escape();
  EXPECT_FALSE(Shown("Canvas/Exit Panel"));
  BackKey();
  EXPECT_TRUE(Shown("Canvas/Exit Panel"));
  BackKey();
  EXPECT_FALSE(Shown("Canvas/Exit Panel"));
  EXPECT_FALSE(engine.quitRequested());
  escape();
  Tap("Canvas/Exit Panel/Board/Yes");
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(Menu, ABadSwitchNumberIsLoggedAndChangesNothing) {
  menu().SettingPanelBtnClicked(3);
  EXPECT_TRUE(log.contains("Setting switch 3 does not exist"));
  EXPECT_TRUE(Music().isPlaying());
}

}  // namespace
