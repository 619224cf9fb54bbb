/*
 * Exercises the banner from loading through showing, hiding, moving and replacing to a failed
 * load. Calls go through the facade or straight to the provider, and the resulting view is checked
 * for position, frame and visibility. A view is loaded hidden and belongs to one placement, so
 * moving it means destroying it and loading another.
 */
#include "ads_test_support.h"

using mediation::BannerPosition;

TEST_F(AdsTest, ManualBannerStartsWithNoneAndShowAnswersFalse) {
  LoadSplash({{"gameBanner", "ManualInitialize"}});
  Run(2);
  EXPECT_FALSE(provider()->CheckBannerIsAvailable());
  EXPECT_FALSE(provider()->ShowBannerAd({}, {}, {}));
  EXPECT_EQ(sdk().bannerCount(), 0u);
}

TEST_F(AdsTest, BannerAtTopAndBottomAndDestroyThenShow) {
  LoadSplash({{"bannerPlacement", "Top"}});
  Run(2);
  mediation::BannerView* view = provider()->bannerAdView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->position(), BannerPosition::TopCenter);
  // At the top the frame starts at y 0 and spans the 1280 wide screen; at the bottom its y plus
  // height must reach 720.
  EXPECT_EQ(view->frame().y, 0.0f);
  EXPECT_EQ(view->frame().w, 1280.0f);
  EXPECT_FALSE(view->isVisible());  // loaded, not shown until asked
  facade()->ShowBanner();
  EXPECT_TRUE(log.contains("AdsManager : Loading Banner Ad... AdsManager (MediationAdsProvider)"));
  EXPECT_TRUE(view->isVisible());
  facade()->HideBanner();
  EXPECT_TRUE(log.contains("Hiding..."));
  EXPECT_FALSE(view->isVisible());
  // A toggle: the banner was hidden just above, so this call shows it.
  facade()->ShowHideBanner();
  EXPECT_TRUE(view->isVisible());

  // Destroy first, then ask: with no view the show answers false until one is loaded.
  log.clear();
  facade()->ShowBannerAtBottom();
  EXPECT_TRUE(log.contains("Destroy Banner"));
  EXPECT_TRUE(log.contains("Banner AD Destroyed successfully!"));
  EXPECT_EQ(facade()->bannerPlacement, AdsManager::BannerPlacement::Bottom);
  EXPECT_FALSE(provider()->CheckBannerIsAvailable());
  EXPECT_FALSE(provider()->ShowBannerAd({}, {}, {}));
  Run(0.1f);
  EXPECT_EQ(sdk().bannerCount(), 0u);

  // ShowBannerAtBottom only stored the new placement and destroyed the view, so a load has to be
  // asked for before anything can show.
  provider()->LoadBannerAD();
  Run(1.1f);
  // Fetched again because the old pointer belonged to the destroyed view.
  view = provider()->bannerAdView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->position(), BannerPosition::BottomCenter);
  EXPECT_EQ(view->frame().y + view->frame().h, 720.0f);
  EXPECT_TRUE(provider()->ShowBannerAd({}, {}, {}));
  EXPECT_TRUE(view->isVisible());
}

TEST_F(AdsTest, ReloadingTheBannerReplacesTheViewAndDropsLateAnswers) {
  LoadSplash();
  Run(0.6f);  // started, the first banner still loading
  mediation::BannerView* first = provider()->bannerAdView();
  ASSERT_NE(first, nullptr);
  provider()->LoadBannerAD();
  Run(2);
  // Two loads were started but only one may report: the answer meant for the replaced view must be
  // dropped.
  EXPECT_EQ(log.count("Banner Ad Loaded"), 1);
  EXPECT_EQ(sdk().bannerCount(), 1u);
  EXPECT_NE(provider()->bannerAdView(), nullptr);
}

TEST_F(AdsTest, BannerLoadFailureIsLoggedWithoutRetry) {
  settings().banner.loadFailures = -1;
  LoadSplash();
  Run(4);
  EXPECT_EQ(log.count("OnBannerAdFailedToLoadEvent event received with error: Network error (code -1001)"),
            1);
  // One request after 4 s shows that no retry followed, and the view is still there after its load
  // failed.
  EXPECT_EQ(provider()->bannerAdView()->loadRequests(), 1);
}
