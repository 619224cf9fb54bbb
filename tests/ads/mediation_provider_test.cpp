/*
 * Runs the ad facade and its mediation provider against a simulated SDK and checks start-up,
 * loading, showing, rewards and retries. StartAds loads the splash with the given facade fields
 * and lets time pass for the first loads; simulated failures have to be put in settings() before
 * that call. A test then asks for an ad through the facade or the provider, and where one opens it
 * runs a moment and ends it with WatchAndClose. Results are read from the collected statuses, the
 * log lines and the SDK's request counters.
 */
#include "ads_test_support.h"

using mediation::AdFormat;
using mediation::BannerPosition;

namespace {
const std::string kTag = mediation::MediationSdk::kLogTag;
}

class ProviderTest : public AdsTest {
 protected:
  // Facade fields for a Google Play build that loads everything at start-up.
  void StartAds(nlohmann::json facadeFields = nlohmann::json::object(), float seconds = 2.0f) {
    LoadSplash(facadeFields);
    // The default two seconds cover the SDK start and a first load of every format switched on.
    // Retry tests pass 1.6 s to look after the first failed load but before its retry.
    Run(seconds);
    ASSERT_NE(provider(), nullptr);
  }
};

TEST_F(ProviderTest, StartUpConfiguresChildSafeRequestsAndPreloadsEveryFormat) {
  StartAds();
  // The success line keeps its error part, printed empty and followed by a line break; a failed
  // start fills the same place with the SDK's message.
  EXPECT_TRUE(log.contains(kTag + " NoCode OnSdkInitializedEvent, success:True, error: \n"));
  EXPECT_TRUE(log.contains(kTag + " NoCode The initialization has succeeded"));
  EXPECT_TRUE(provider()->isInitialized());
  EXPECT_EQ(provider()->privacyPolicyLink(), "https://quimbly.example/privacy");
  const auto& config = sdk().configuration();
  EXPECT_TRUE(config.privacyDialogEnabled);
  EXPECT_EQ(config.privacyPolicyUrl, "https://quimbly.example/privacy");
  EXPECT_EQ(config.userAgreementUrl, "");
  EXPECT_TRUE(sdk().rewardedVideo().autoRetry());
  for (const char* line :
       {"Banner Ad Loaded", "OnInterstitialAdLoadedEvent event received",
        "OnRewardAdLoadedEvent event received", "OnRewardedInterstitialAdLoadedEvent event received"})
    EXPECT_TRUE(log.contains(line)) << line;
  // App-open is off in this scene; four requests, all for a child audience.
  ASSERT_EQ(sdk().requests().size(), 4u);
  for (const auto& r : sdk().requests()) {
    EXPECT_TRUE(r.flags.childDirected);
    EXPECT_TRUE(r.flags.nonPersonalised);
    EXPECT_EQ(r.flags.maxAdContentRating, "G");
  }
  EXPECT_EQ(sdk().appOpen().loadRequests(), 0);
  // The fixture also lists a teen-rated game: it is never served.
  EXPECT_EQ(sdk().interstitial().ad().id, "fruit_farm");
  EXPECT_EQ(provider()->bannerAdView()->ad().id, "fruit_farm");
}

TEST_F(ProviderTest, PrivacyPageFollowsTheAccountSettings) {
  // Without accountName the Google Play settings decide: a named account brings its own page, and
  // AddManually takes the text of customMediationPrivacyPolicy. AppStore reads a setting of its
  // own, and there Account3 yields an empty link, as Amazon does.
  struct Case {
    nlohmann::json fields;
    std::string link;
  } cases[] = {
      {{{"mediationGooglePlayPrivacyPolicyAccount", "Drossack"}}, "https://drossack.example/privacy"},
      {{{"mediationGooglePlayPrivacyPolicyAccount", "Pellowin"}},
       "https://littlesteps.example/2021/12/user-privacy.html"},
      {{{"mediationGooglePlayPrivacyPolicyAccount", "AddManually"},
        {"customMediationPrivacyPolicy", "https://x.example/p"}},
       "https://x.example/p"},
      {{{"accountName", "AppStore"}}, "https://littlesteps.example/appstore/privacy"},
      {{{"accountName", "AppStore"}, {"mediationAppStorePrivacyPolicyAccount", "Account3"}}, ""},
      {{{"accountName", "Amazon"}}, ""},
  };
  for (auto& c : cases) {
    // The cases share one engine and the facade outlives a scene load, so the previous one is
    // dropped first: the instance pointer is cleared, the kept roots are destroyed, and a few
    // frames pass before the next splash brings its own.
    AdsManager::Instance = nullptr;
    for (auto& r : engine.scenes().kept().roots()) engine.destroy(r.get());
    Run(0.05f);
    // The filesystem call returns false and does not throw when the file is absent, so a pass with
    // no menu.json left behind goes on.
    std::filesystem::remove(temp / "menu.json");
    LoadSplash(c.fields);
    ASSERT_NE(provider(), nullptr);
    EXPECT_EQ(provider()->privacyPolicyLink(), c.link) << c.fields.dump();
  }
}

TEST_F(ProviderTest, StartFailureIsLoggedAndNothingShows) {
  settings().startFails = true;
  StartAds();
  EXPECT_TRUE(log.contains(
      kTag + " NoCode OnSdkInitializedEvent, success:False, error: Network unreachable (code -1009)"));
  EXPECT_TRUE(log.contains("Failed to Initialize  HouseMediation AD"));
  EXPECT_FALSE(provider()->isInitialized());
  bool called = false;
  facade()->ShowInterstitial([&](const std::string&) { called = true; });
  facade()->ShowRewardAd([&](const std::string&) { called = true; });
  // After a failed start the show requests get no answer at all, not even a failure status. A
  // caller that waits for its callback would wait for good.
  Run(5);
  EXPECT_FALSE(called);
  EXPECT_TRUE(sdk().requests().empty());
  EXPECT_EQ(sdk().startRequests(), 1);  // nothing retries the start
}

TEST_F(ProviderTest, InterstitialCompletesOnceWithItsStatusAndReloads) {
  StartAds();
  std::vector<std::string> statuses;
  facade()->ShowInterstitial([&](const std::string& s) { statuses.push_back(s); });
  // The flag is set inside the show call, before the SDK has reported the ad as opened.
  EXPECT_TRUE(provider()->adUnitShowing());
  Run(0.2f);
  EXPECT_TRUE(log.contains("OnInterstitialAdOpenedEvent event received"));
  EXPECT_FALSE(sdk().pressClose());  // the countdown is still running
  WatchAndClose();
  EXPECT_EQ(statuses, std::vector<std::string>{"Interstitial Shown"});
  // One load at start-up and one after the close, so the next interstitial is fetched without
  // anyone asking.
  EXPECT_EQ(sdk().interstitial().loadRequests(), 2);
  // The showing flag outlasts the ad by about two seconds: it is still set 1.9 s after
  // WatchAndClose and gone 0.2 s later. Code that asks it in that time sees an ad although the
  // screen is already free.
  Run(1.9f);
  EXPECT_TRUE(provider()->adUnitShowing());
  Run(0.2f);
  EXPECT_FALSE(provider()->adUnitShowing());
  // The next one, without callbacks, does not call the first caller again.
  ASSERT_TRUE(facade()->CheckInterstitialIsAvailable());
  facade()->ShowInterstitial();
  WatchAndClose();
  EXPECT_EQ(statuses.size(), 1u);
}

TEST_F(ProviderTest, InterstitialNotCachedAnswersFalseAndACheckReloads) {
  settings().interstitial.fill = false;
  StartAds();
  EXPECT_TRUE(log.contains("OnInterstitialAdLoadFailedEvent event received with error: No fill (code 204)"));
  EXPECT_EQ(sdk().interstitial().loadRequests(), 1);  // no retry by itself
  EXPECT_FALSE(provider()->ShowInterstitialAd({}, {}, {}));
  EXPECT_TRUE(log.contains(kTag + " NoCode Interstitial ad has not been cached."));
  EXPECT_FALSE(provider()->adUnitShowing());
  EXPECT_FALSE(facade()->CheckInterstitialIsAvailable());
  // Between the count of 1 above and this 2 lie a refused show and an availability check; together
  // they ask for one new load, not two.
  EXPECT_EQ(sdk().interstitial().loadRequests(), 2);
}

TEST_F(ProviderTest, FailedOpenReloadsTheInterstitial) {
  // One display failure and then normal behaviour, so the reloaded ad is not spoiled as well.
  settings().interstitial.showFailures = 1;
  StartAds();
  facade()->ShowInterstitial();
  Run(0.2f);
  EXPECT_TRUE(log.contains(
      "OnInterstitialAdOpenFailedEvent event received with error: Ad failed to display (code -5601)"));
  // A load takes 1 s, so 1.1 s after the failed open the second load has been asked for and has
  // also finished.
  Run(1.1f);
  EXPECT_EQ(sdk().interstitial().loadRequests(), 2);
  EXPECT_TRUE(sdk().interstitial().isLoaded());
}

TEST_F(ProviderTest, RewardedPrefersTheRewardedInterstitial) {
  StartAds();
  // Both rewarded formats must be ready here, otherwise the one shown below would be the only
  // candidate and would prove no preference.
  ASSERT_TRUE(sdk().rewardedVideo().isLoaded());
  std::vector<std::string> statuses;
  facade()->ShowRewardAd([&](const std::string& s) { statuses.push_back(s); });
  Run(0.2f);
  EXPECT_EQ(sdk().showingAd(), &sdk().rewardedInterstitial());
  EXPECT_TRUE(log.contains("OnRewardedInterstitialAdOpenedEvent event received"));
  WatchAndClose();
  EXPECT_TRUE(log.contains("OnRewardedInterstitialAdEarnedEvent event received"));
  EXPECT_EQ(statuses, std::vector<std::string>{"Reward received"});
  EXPECT_TRUE(log.contains("OnRewardedInterstitialAdClosedEvent event received"));
  EXPECT_EQ(sdk().rewardedInterstitial().loadRequests(), 2);
  EXPECT_TRUE(sdk().rewardedVideo().isLoaded());  // left for the next time
}

TEST_F(ProviderTest, RewardedVideoRetriesByItselfAndPaysOut) {
  // With no rewarded interstitial to be had, the reward request falls back to the rewarded video.
  settings().rewardedInterstitial.fill = false;
  settings().rewardedVideo.loadFailures = 2;
  StartAds(nlohmann::json::object(), 1.6f);
  EXPECT_TRUE(
      log.contains("OnRewardAdLoadFailedEvent event received with error: Network error (code -1001)"));
  EXPECT_TRUE(
      log.contains("OnRewardedInterstitialAdLoadFailedEvent event received with error: No fill (code 204)"));
  EXPECT_FALSE(facade()->CheckRewardIsAvailable());
  // Retries after 1 s and 2 s more, each load taking 1 s.
  Run(5.0f);
  // Counted from the first request, loads fail at 1 s and 3 s, retries go out at 2 s and 5 s, and
  // the third load is ready at 6 s. The 6.6 s run so far leave a little over half a second for the
  // SDK's own start.
  EXPECT_EQ(sdk().rewardedVideo().loadRequests(), 3);
  ASSERT_TRUE(facade()->CheckRewardIsAvailable());
  std::vector<std::string> statuses;
  facade()->ShowRewardAd([&](const std::string& s) { statuses.push_back(s); });
  Run(0.2f);
  EXPECT_EQ(sdk().showingAd(), &sdk().rewardedVideo());
  WatchAndClose();
  EXPECT_EQ(statuses, std::vector<std::string>{"Reward received"});
  EXPECT_TRUE(log.contains("OnRewardAdClosedEvent event received"));
  // Three loads were needed to get this ad; the fourth is the reload after it closed.
  EXPECT_EQ(sdk().rewardedVideo().loadRequests(), 4);
}

TEST_F(ProviderTest, RewardedInterstitialWithNoFillBacksOffUpToAMinute) {
  settings().rewardedInterstitial.fill = false;
  StartAds(nlohmann::json::object(), 1.6f);
  ASSERT_EQ(sdk().rewardedInterstitial().loadRequests(), 1);
  // Each load takes 1 s; the waits between them double from 1 s and stop growing at 60 s:
  // nine loads by 220 s where an at-once reload would have asked over a hundred times.
  Run(220.0f);
  for (int wait : {1, 2, 4, 8, 16, 32})
    EXPECT_EQ(log.count("Rewarded interstitial asked again in " + std::to_string(wait) + " s"), 1) << wait;
  // Doubling 32 would give 64, so the limit of 60 takes over from the seventh wait on.
  EXPECT_EQ(log.count("Rewarded interstitial asked again in 60 s"), 3);
  // Counted from the first request, loads begin at 0, 2, 5, 10, 19, 36, 69, 130 and 191 s. The
  // next would be due at 252 s, well after the 221.6 s run here, so a small shift in timing does
  // not change the count.
  EXPECT_EQ(sdk().rewardedInterstitial().loadRequests(), 9);
  EXPECT_EQ(log.count("OnRewardedInterstitialAdLoadFailedEvent event received"), 9);
}

TEST_F(ProviderTest, NothingLoadedMeansRewardedAnswersFalse) {
  settings().rewardedInterstitial.fill = false;
  settings().rewardedVideo.fill = false;
  StartAds();
  bool called = false;
  // The return value is the only answer in this case: the callback stays silent even later, and
  // the refused show does not leave the showing flag set.
  EXPECT_FALSE(provider()->ShowRewardedAd([&](const std::string&) { called = true; }, {}, {}));
  Run(1);
  EXPECT_FALSE(called);
  EXPECT_FALSE(provider()->adUnitShowing());
}
