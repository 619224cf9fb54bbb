/*
 * Checks the ads facade through a running engine: what it answers with no account or no provider,
 * how one instance survives scene loads, and when the splash moves on to the next scene. Each test
 * loads a fixture scene with a few facade fields replaced, steps frames at 60 per second, and then
 * reads the captured log, the mediation SDK's counters and the scene list. Time passes only inside
 * Run, so the waits are exact frame counts.
 */
#include "ads_test_support.h"

TEST_F(AdsTest, EveryFacadeOperationWithNoAccountLogsAndTouchesNothing) {
  LoadSplash({{"accountName", "None"}});
  Run(3);
  AdsManager& ads = *facade();
  // userConsent None initialises whatever the account; the provider then stays idle.
  ASSERT_NE(ads.provider(), nullptr);
  // Having a provider is not enough to start the SDK: without an account it must not even ask.
  EXPECT_EQ(sdk().startRequests(), 0);
  bool called = false;
  auto cb = [&](const std::string&) { called = true; };
  // The operations share one table so that each must give the same refusal. Those without an
  // answer return false themselves, which leaves the log checks as their real test.
  struct Case {
    const char* name;
    std::function<bool()> op;  // the answer a check gives; false for the others
  } cases[] = {
      {"ShowInterstitial",
       [&] {
         ads.ShowInterstitial(cb, cb, cb);
         return false;
       }},
      {"ShowBanner",
       [&] {
         ads.ShowBanner(cb, cb, cb);
         return false;
       }},
      {"ShowRewardAd",
       [&] {
         ads.ShowRewardAd(cb, cb, cb);
         return false;
       }},
      {"CheckInterstitialIsAvailable", [&] { return ads.CheckInterstitialIsAvailable(); }},
      {"CheckRewardIsAvailable", [&] { return ads.CheckRewardIsAvailable(); }},
      {"DestroyBanner",
       [&] {
         ads.DestroyBanner();
         return false;
       }},
      {"HideBanner",
       [&] {
         ads.HideBanner();
         return false;
       }},
      {"ShowHideBanner",
       [&] {
         ads.ShowHideBanner();
         return false;
       }},
      {"ShowBannerAtTop",
       [&] {
         ads.ShowBannerAtTop();
         return false;
       }},
      {"ShowBannerAtBottom",
       [&] {
         ads.ShowBannerAtBottom();
         return false;
       }},
  };
  for (auto& c : cases) {
    // Cleared for each case, or the refusal logged by the first operation would satisfy all the
    // later ones.
    log.clear();
    EXPECT_FALSE(c.op()) << c.name;
    EXPECT_TRUE(log.contains("No Account Selected!")) << c.name;
    EXPECT_FALSE(log.contains("Destroy Banner")) << c.name;
    EXPECT_FALSE(log.contains("Loading Banner Ad")) << c.name;
  }
  // Gives a callback or request put off to a later frame time to show up before the checks that
  // none came.
  Run(2);
  EXPECT_FALSE(called);
  EXPECT_TRUE(sdk().requests().empty());
  EXPECT_EQ(sdk().bannerCount(), 0u);
}

TEST_F(AdsTest, FacadeKeepsTheFirstInstanceAcrossLoads) {
  LoadSplash();
  AdsManager* first = facade();
  ASSERT_NE(first, nullptr);
  engine.scenes().loadScene(1);
  Run(0.1f);
  EXPECT_EQ(engine.scenes().activeBuildIndex(), 1);
  EXPECT_EQ(facade(), first);
  // Back to the splash: its new facade destroys itself.
  engine.scenes().loadScene(0);
  Run(0.1f);
  EXPECT_EQ(facade(), first);
  int facades = 0;
  // The facade lives among the kept roots, outside the active scene, so survivors are counted
  // there and the reloaded scene is searched separately for a leftover duplicate.
  for (auto& r : engine.scenes().kept().roots()) facades += r->getComponent<AdsManager>() != nullptr;
  EXPECT_EQ(facades, 1);
  EXPECT_EQ(engine.scenes().active()->findByName("AdsManager"), nullptr);
}

TEST_F(AdsTest, SplashSwitchOpensTheMenuAfterItsDelay) {
  // With a second scene in the build list the switch goes to index 1; with the splash alone it
  // stays at 0, yet the switched flag is still set.
  struct Case {
    int scenes;
    int expectedIndex;
  } cases[] = {{2, 1}, {1, 0}};
  for (auto& c : cases) {
    // The kept facade of the previous case would outlive the load and make the new one destroy
    // itself, so the instance and the kept objects are removed first.
    AdsManager::Instance = nullptr;
    for (auto& r : engine.scenes().kept().roots()) engine.destroy(r.get());
    Run(0.05f);
    // LoadSplash copies the menu with copy_file, which fails when the target already exists.
    std::filesystem::remove(temp / "menu.json");
    LoadSplash({{"splashSceneSwitch", "Enable"}, {"splashSceneSwitchTime", 6}}, c.scenes);
    // 5.9 s is 354 frames and the next 0.2 s adds 12, so the checks stand on both sides of the 6 s
    // delay at frame 360.
    Run(5.9f);
    EXPECT_EQ(engine.scenes().activeBuildIndex(), 0) << c.scenes;
    EXPECT_FALSE(facade()->isSceneSwitchedForAppOpen);
    Run(0.2f);
    EXPECT_EQ(engine.scenes().activeBuildIndex(), c.expectedIndex) << c.scenes;
    EXPECT_TRUE(facade()->isSceneSwitchedForAppOpen) << c.scenes;
  }
}

TEST_F(AdsTest, ASceneStartedAloneHasNoFacadeAndCallersGoOn) {
  // Loads the menu fixture directly instead of going through the splash, so no facade was ever
  // created.
  ASSERT_TRUE(engine.scenes().loadSceneFile(AdsFixture("menu.json"), "Store", 3));
  Run(0.1f);
  log.clear();
  EXPECT_EQ(AdsManager::Live("interstitial"), nullptr);
  EXPECT_EQ(log.count("No AdsManager in this scene, interstitial skipped"), 1);
}

TEST_F(AdsTest, ForwardingBeforeTheProviderExistsAnswersFalse) {
  // The age dialog is still open, so nothing is initialised yet.
  LoadSplash({{"userConsent", "ShowConsent"}});
  AdsManager& ads = *facade();
  ASSERT_EQ(ads.provider(), nullptr);
  ads.ShowInterstitial();
  ads.ShowBanner();
  EXPECT_FALSE(ads.CheckRewardIsAvailable());
  EXPECT_FALSE(ads.CheckInterstitialIsAvailable());
  ads.DestroyBanner();
  // The refusal names the missing initialisation, which tells this state apart from the one with
  // no account.
  EXPECT_TRUE(log.contains("AdsManager : ShowInterstitial before the ads are initialised, ignored"));
  EXPECT_FALSE(log.contains("No Account Selected!"));
}
