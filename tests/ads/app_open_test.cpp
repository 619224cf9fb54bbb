/*
 * Follows the app open ad from its load through showing and closing to the reload, and checks when
 * a return to the app may show one. The tests call the provider's OnApplicationFocus themselves in
 * place of real focus changes, and advance time with Run so that loads and blocking periods can
 * pass. Results are read from the log and from the SDK's showing ad, request counter and handler
 * counts.
 */
#include "ads_test_support.h"

class AppOpenTest : public AdsTest {
 protected:
  void CloseShowing() { WatchAndClose(); }
};

TEST_F(AppOpenTest, StartUpAdShowsOnceAndFocusNeverShowsAnother) {
  LoadSplash({{"enableMediationAppOpenAD", true}});
  Run(1.6f);
  EXPECT_TRUE(log.contains("My Log: Loading App Open Ad..."));
  EXPECT_TRUE(log.contains("OnAppOpenAdLoadedEvent event received"));
  EXPECT_TRUE(log.contains("My Log: Show App Open Ad on Start..."));
  Run(0.2f);
  EXPECT_EQ(sdk().showingAd(), &sdk().appOpen());
  EXPECT_TRUE(log.contains("OnAppOpenAdOpenedEvent event received"));
  CloseShowing();
  EXPECT_TRUE(log.contains("OnAppOpenAdClosedEvent event received"));
  Run(3);
  // Reloaded after closing: two loads, one ad each, the handlers attached once.
  EXPECT_EQ(sdk().appOpen().loadRequests(), 2);
  EXPECT_EQ(sdk().appOpen().loaded.count(), 1u);
  EXPECT_EQ(sdk().appOpen().closed.count(), 1u);
  EXPECT_TRUE(sdk().appOpen().isLoaded());
  EXPECT_EQ(log.count("My Log: Show App Open Ad on Start..."), 1);
  log.clear();
  // Leaving and coming back with an ad loaded: after the start-up ad has been shown, focus must
  // not bring up another in this run.
  provider()->OnApplicationFocus(false);
  provider()->OnApplicationFocus(true);
  Run(1);
  EXPECT_EQ(sdk().showingAd(), nullptr);
  EXPECT_FALSE(log.contains("My Log: Show App Open Ad"));
}

TEST_F(AppOpenTest, FocusShowsOnlyWhenNoOtherAdIsShowing) {
  // The facade has already switched to the menu: no start-up ad.
  LoadSplash({{"enableMediationAppOpenAD", true}, {"isSceneSwitchedForAppOpen", true}});
  Run(2);
  EXPECT_TRUE(provider()->isAppOpenAdLoaded());
  EXPECT_EQ(sdk().showingAd(), nullptr);

  // An interstitial (and the 2 s after it) blocks the focus ad.
  facade()->ShowInterstitial();
  // Focus arrives while the interstitial is up; the log check further down covers this call and
  // the one after closing.
  provider()->OnApplicationFocus(true);
  CloseShowing();
  // 1.5 s after closing is still inside the 2 s block; the 0.6 s that follows brings it to 2.1 s,
  // just past it.
  Run(1.5f);
  provider()->OnApplicationFocus(true);
  EXPECT_FALSE(log.contains("My Log: Show App Open Ad with application focus"));
  Run(0.6f);
  // Losing focus shows nothing even now that the block is over; only gaining it does.
  provider()->OnApplicationFocus(false);
  EXPECT_FALSE(log.contains("My Log: Show App Open Ad with application focus"));
  provider()->OnApplicationFocus(true);
  EXPECT_TRUE(log.contains("My Log: Show App Open Ad with application focus : True"));
  // The ad counts as used from the moment it is asked to show, before it appears on screen.
  EXPECT_FALSE(provider()->isAppOpenAdLoaded());
  Run(0.2f);
  EXPECT_EQ(sdk().showingAd(), &sdk().appOpen());
  CloseShowing();
  Run(2.1f);
  // Closing reloaded it; the next focus shows that one.
  log.clear();
  provider()->OnApplicationFocus(true);
  EXPECT_TRUE(log.contains("My Log: Show App Open Ad with application focus : True"));
  // One load at the start and one after the first close; showing the second ad does not load a
  // third until it closes.
  EXPECT_EQ(sdk().appOpen().loadRequests(), 2);
}

TEST_F(AppOpenTest, FocusWithNothingLoadedAsksForOne) {
  // Set before the scene loads, so that the very first request finds no ad.
  settings().appOpen.fill = false;
  LoadSplash({{"enableMediationAppOpenAD", true}});
  Run(2);
  EXPECT_TRUE(log.contains("OnAppOpenAdLoadFailedEvent event received with error: No fill (code 204)"));
  // A failed load is not retried by itself; the count rises only when focus finds nothing loaded.
  EXPECT_EQ(sdk().appOpen().loadRequests(), 1);
  provider()->OnApplicationFocus(true);
  EXPECT_EQ(sdk().appOpen().loadRequests(), 2);
  // Still one handler after the second request, so loading again does not attach it twice.
  EXPECT_EQ(sdk().appOpen().loaded.count(), 1u);
}

TEST_F(AppOpenTest, AppOpenOffLoadsNone) {
  LoadSplash();
  Run(2);
  provider()->OnApplicationFocus(true);
  Run(2);
  EXPECT_EQ(sdk().appOpen().loadRequests(), 0);
}
