/*
 * Drives the game through its scene changes and checks what the loading screen does on the way:
 * bar fill, interstitial request, music and effects. A request goes in through the Play button or
 * LoadingScreenActivate and ends up in the static perviousIndex and _sceneIndex of LoadingScreen;
 * the bar then fills over four seconds before the target scene opens. Ad requests are counted by
 * the log line they leave, so NoAdAccount has to run before the part that counts them, and the log
 * is cleared just before it. Timing is exact because 60 frames make one second.
 */
#include "ads/ads_manager.h"
#include "app/load_scene.h"
#include "app_test_support.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace {

class SceneFlow : public GameRun {
 protected:
  float Fill() {
    eng::SceneObject* bar = Find("Canvas/Safe Panel/Bar Frame/Bar Fill");
    // Gives -1 when the bar or its image is absent, a value no expected fill comes near, so the
    // comparison fails instead of a null pointer being read.
    return bar && bar->getComponent<eng::Image>() ? bar->getComponent<eng::Image>()->fillAmount : -1;
  }
  // Stands in for the facade's guard line: with no account every request logs it, exactly
  // when it is made, without touching any provider.
  void NoAdAccount() {
    // A fatal assertion leaves only this helper, not the test that called it. Callers wait for
    // MainMenu first.
    ASSERT_NE(AdsManager::Instance.get(), nullptr);
    AdsManager::Instance->accountName = AdsManager::Account::None;
  }
};

TEST_F(SceneFlow, FromTheSplashThroughTheMenuAndTheLoadingScreenToTheStore) {
  Start(0);
  Seconds(2.9);
  EXPECT_EQ(engine.scenes().activeName(), "Splash");
  EXPECT_EQ(eng::Device::SleepTimeout(), eng::Device::kNeverSleep);
  ASSERT_TRUE(RunUntilScene("MainMenu", 0.2));
  EXPECT_NEAR(engine.time().time, 3.0, 0.02);
  NoAdAccount();
  Seconds(0.5);

  // Drops the lines of the splash and menu, so the count at the end covers only the pass from the
  // tap on.
  log.clear();
  Tap("Canvas/Safe Panel/Play");
  ASSERT_TRUE(RunUntilScene("0.LoadingScene", 0.1));
  AudioManager& am = Sounds();
  EXPECT_TRUE(am.childVoiceSource->isPlaying());
  EXPECT_EQ(am.childVoiceSource->clip.get(), am.childVoiceClip.at(0).get());
  EXPECT_EQ(LoadingScreen::perviousIndex, 1);
  EXPECT_EQ(LoadingScreen::_sceneIndex, 3);

  Seconds(2.0);
  EXPECT_NEAR(Fill(), 0.5f, 0.01f);
  Seconds(1.0);
  EXPECT_NEAR(Fill(), 0.75f, 0.01f);
  EXPECT_EQ(engine.scenes().activeName(), "0.LoadingScene");
  // With the 180 frames above this makes 239 of 240, a fill of about 0.996: within the tolerance
  // of full, yet the scene must not have changed.
  Frames(59);
  EXPECT_NEAR(Fill(), 1.0f, 0.01f);
  EXPECT_EQ(engine.scenes().activeName(), "0.LoadingScene");
  Frame();  // 4 s: the bar is full and the store opens
  EXPECT_EQ(engine.scenes().activeName(), "Store");
  EXPECT_EQ(log.count("No Account Selected!"), 0) << "coming from the menu asks for no interstitial";
  EXPECT_NEAR(Music().volume, 0.3f, 1e-4f);
}

TEST_F(SceneFlow, APassFromTheStoreAsksForOneInterstitialExactlyAtHalf) {
  Start(0);
  ASSERT_TRUE(RunUntilScene("MainMenu", 3.2));
  NoAdAccount();
  // Opening scene 3 directly skips the loading screen, so the indexes are set by hand as a pass
  // from the menu leaves them. The later activation must replace the 1 with 3.
  LoadingScreen::perviousIndex = 1;
  LoadingScreen::_sceneIndex = 3;
  engine.scenes().loadScene(3);
  ASSERT_TRUE(RunUntilScene("Store", 0.1));
  Seconds(1.0);

  Find("Store")->getComponent<LoadScene>()->LoadingScreenActivate(3);
  ASSERT_TRUE(RunUntilScene("0.LoadingScene", 0.1));
  EXPECT_EQ(LoadingScreen::perviousIndex, 3);
  log.clear();
  int requestFrame = -1;
  // Stops at the first request. The bound of 242 frames is just over one full bar, so a missing
  // request leaves -1 and fails below.
  for (int frame = 1; frame <= 4 * 60 + 2 && requestFrame < 0; ++frame) {
    Frame();
    if (log.count("No Account Selected!") > 0) requestFrame = frame;
  }
  EXPECT_EQ(requestFrame, 120) << "the request comes when the bar reaches one half (2 s)";
  EXPECT_NEAR(Fill(), 0.5f, 0.01f);
  ASSERT_TRUE(RunUntilScene("Store", 2.1));
  // Counted again after the second half of the bar, which shows that the request is not repeated.
  EXPECT_EQ(log.count("No Account Selected!"), 1);
}

TEST_F(SceneFlow, TheMusicEndsAtItsVolumeForTheRequestedSceneAndEffectsStop) {
  struct Case {
    int request;
    float volume;
  };
  for (Case c : {Case{1, 0.3f}, Case{3, 0.3f}, Case{0, 1.0f}}) {
    SCOPED_TRACE(c.request);
    Start(1);
    Frames(2);
    // Differs from both expected volumes, 0.3 and 1.0, so a volume left untouched fails in each
    // case.
    Music().volume = 0.6f;
    eng::AudioSource* belt = Effect("Conveyor belt");
    ASSERT_NE(belt, nullptr);
    // A looping effect does not run out by itself, so its silence after the change means it was
    // stopped.
    ASSERT_TRUE(belt->loop);
    Sounds().Play("Conveyor belt");
    Frames(2);
    ASSERT_TRUE(belt->isPlaying());

    Find("MainMenu")->getComponent<LoadScene>()->LoadingScreenActivate(c.request);
    ASSERT_TRUE(RunUntilScene("0.LoadingScene", 0.1));
    EXPECT_FALSE(belt->isPlaying());
    EXPECT_TRUE(Music().isPlaying());
    Seconds(1.2);
    EXPECT_NEAR(Music().volume, c.volume, 1e-4f);
    EXPECT_GT(Loudness(0.3), 0.001f) << "the music is heard through the loading screen";
    // Together with the 1.2 seconds above this passes the four-second bar, so the volume is
    // checked again in the scene that follows.
    Seconds(3.0);
    EXPECT_NE(engine.scenes().activeName(), "0.LoadingScene");
    EXPECT_NEAR(Music().volume, c.volume, 1e-4f);
    // Tweens are ended for the whole engine, so none from this case runs on into the next one's
    // start.
    eng::Tween::KillAll();
  }
}

TEST_F(SceneFlow, TheLoadingSceneOpenedFirstGoesToTheMenuAndItsGlowTurnsOneDegreeAFrame) {
  Start(2);
  eng::SceneObject* glow = Find("Canvas/Safe Panel/Glow");
  ASSERT_NE(glow, nullptr);
  float z0 = glow->transform().localEulerAngles().z;
  Frames(30);
  EXPECT_NEAR(glow->transform().localEulerAngles().z - z0, -30.0f, 1e-3f);
  ASSERT_TRUE(RunUntilScene("MainMenu", 4.1));
  // Nothing here requested a scene, yet the index ends at 1, the menu.
  EXPECT_EQ(LoadingScreen::_sceneIndex, 1);
}

}  // namespace

namespace {

// The menu has its calm tune and the street its walk: each scene puts its own on the music's
// player; a visit after a visit keeps the street's playing, and music switched off stays off.
TEST_F(SceneFlow, EachSceneHasItsTuneAndTheMusicSwitchHoldsAcrossTheChange) {
  Start(0);
  ASSERT_TRUE(RunUntilScene("MainMenu", 3.2));
  NoAdAccount();
  Frames(2);
  ASSERT_TRUE(Music().clip);
  EXPECT_EQ(Music().clip->name(), "theme_menu");
  EXPECT_TRUE(Music().isPlaying());

  Tap("Canvas/Safe Panel/Play");
  ASSERT_TRUE(RunUntilScene("Store", 5));
  Frames(2);
  EXPECT_EQ(Music().clip->name(), "theme_street");
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_LT(Music().time(), 0.2f) << "the street's tune starts from its beginning";
  Seconds(3);
  const float into = Music().time();

  // Another visit: the street's tune plays on where it was.
  ASSERT_NE(Find("Store"), nullptr);
  Find("Store")->getComponent<LoadScene>()->LoadingScreenActivate(3);
  ASSERT_TRUE(RunUntilScene("0.LoadingScene", 0.2));
  ASSERT_TRUE(RunUntilScene("Store", 5));
  Frames(2);
  EXPECT_EQ(Music().clip->name(), "theme_street");
  // The pass alone takes about four seconds. A tune restarted at either scene change would read
  // about four at most, short of the three or so already played plus 3.5.
  EXPECT_GT(Music().time(), into + 3.5f);

  // Music switched off on the way home: the menu's tune waits, silent, until it is switched on.
  Music().stop();
  Find("Store")->getComponent<LoadScene>()->LoadingScreenActivate(1);
  ASSERT_TRUE(RunUntilScene("MainMenu", 5));
  Frames(2);
  EXPECT_EQ(Music().clip->name(), "theme_menu");
  EXPECT_FALSE(Music().isPlaying());
}

}  // namespace
