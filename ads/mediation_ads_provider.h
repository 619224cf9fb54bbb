/*
 * Declares the component between the facade's ad interface and the mediation SDK, with the state
 * its calls and its event handlers share. Start attaches the full-screen handlers and sets
 * _rewardedInterstitial, so it has to run before the SDK reports its start, or the first rewarded
 * interstitial load is skipped. Events reach the component through Guard, and delayed calls reach
 * it by the names given in Reflect.
 */
#pragma once
// The provider that shows ads through the mediation layer (ads/mediation). The facade adds it
// to its own persistent object at initialisation and then only calls the interface. It reads
// the facade's settings through AdsManager::Instance each time it needs them.
#include <string>

#include "ads/ads_provider.h"
#include "ads/mediation/banner_view.h"
#include "ads/mediation/full_screen_ad.h"
#include "engine/core/component.h"

namespace mediation {
// A forward declaration is enough, since only Sdk() names the class here, and by reference.
class MediationSdk;
}

class MediationAdsProvider : public eng::Component, public IAdsProvider {
 public:
  void Start() override;
  void OnDisable() override;

  void Initialize() override;
  bool ShowBannerAd(AdCallback onCompleteCallBack, AdCallback onSkippedCallBack,
                    AdCallback onFailedCallBack) override;
  bool ShowInterstitialAd(AdCallback onCompleteCallBack, AdCallback onSkippedCallBack,
                          AdCallback onFailedCallBack) override;
  bool ShowRewardedAd(AdCallback onCompleteCallBack, AdCallback onSkippedCallBack,
                      AdCallback onFailedCallBack) override;
  void LoadBannerAD() override;
  void LoadInterstitialAD() override;
  void LoadRewardedAD() override;
  void LoadAppOpenAD() override;
  bool CheckRewardIsAvailable() override;
  bool CheckInterstitialIsAvailable() override;
  bool CheckBannerIsAvailable() override;
  void HideBanner() override;
  void ShowHideBanner() override;
  void DestroyBanner() override;
  std::string ToString() const override;

  void SetMediationAccountData();
  void LoadRewardedInterstitialAD();
  void OnAdUnitClose();
  // The application gained or lost focus (sent by name by the platform).
  void OnApplicationFocus(bool hasFocus) override;

  // For tests and the overlay: what the provider holds.
  bool isInitialized() const { return _isInitialized; }
  bool adUnitShowing() const { return _adUnitShowing; }
  bool checkFirstTimeOpen() const { return _checkFirstTimeOpen; }
  bool isAppOpenAdLoaded() const { return _isAppOpenAdLoaded; }
  const std::string& privacyPolicyLink() const { return _privacyPolicyLink; }
  mediation::BannerView* bannerAdView() const { return _bannerAdView; }

  template <class B>
  static void Reflect(B& b) {
    // The event handlers pass "OnAdUnitClose" and "LoadRewardedInterstitialAD" to Invoke as
    // strings, so a renamed method needs the same change there.
    b.method("OnAdUnitClose", &MediationAdsProvider::OnAdUnitClose);
    b.method("OnApplicationFocus", &MediationAdsProvider::OnApplicationFocus);
    b.method("LoadBannerAD", &MediationAdsProvider::LoadBannerAD);
    b.method("LoadInterstitialAD", &MediationAdsProvider::LoadInterstitialAD);
    b.method("LoadRewardedAD", &MediationAdsProvider::LoadRewardedAD);
    b.method("LoadAppOpenAD", &MediationAdsProvider::LoadAppOpenAD);
    b.method("LoadRewardedInterstitialAD", &MediationAdsProvider::LoadRewardedInterstitialAD);
  }

  // Waits before a rewarded interstitial that found no fill is asked again: 1, 2, 4 ... 60 s.
  static float RetryDelay(int failuresInARow);

 private:
  AdCallback _onCompleteBannerAdCallBack, _onFailedBannerAdCallBack, _onSkippedBannerAdCallBack;
  AdCallback _onCompleteInterstitialAdCallBack, _onFailedInterstitialAdCallBack,
      _onSkippedInterstitialAdCallBack;
  // Shared by the rewarded video and the rewarded interstitial, since GiveReward completes either
  // one.
  AdCallback _onCompleteRewardedAdCallBack, _onFailedRewardedAdCallBack, _onSkippedRewardedAdCallBack;
  // Set by the loaded event and cleared when a focus change shows the ad.
  bool _isAppOpenAdLoaded = false;
  // Becomes true after a successful start; until then Initialize may start the SDK again.
  bool _isInitialized = false;
  std::string _privacyPolicyLink;
  std::string _termOfServiceLink;  // nothing assigns it: the privacy dialog gets an empty terms address
  // Null means no banner. The view is given up with destroy(), not delete.
  mediation::BannerView* _bannerAdView = nullptr;
  // Null until the first LoadAppOpenAD; points at an ad the SDK holds.
  mediation::FullScreenAd* _appOpenAd = nullptr;
  // True once the app-open ad has been shown at start-up, which turns off showing it on focus.
  bool _checkFirstTimeOpen = false;
  // Raised before a full-screen ad is shown and lowered by OnAdUnitClose.
  bool _adUnitShowing = false;
  // Null until Start, so the load, show and check methods test it first.
  mediation::FullScreenAd* _rewardedInterstitial = nullptr;
  // Failed loads in a row; a successful load puts it back to 0.
  int rewardedInterstitialFailures_ = 0;

  // 0 stands for no handler, here and in interstitialHandlers_.
  int initialisedHandler_ = 0;
  int bannerLoadedHandler_ = 0;
  // Holds the ids for loaded, loadFailed, opened, openFailed and closed, in that order; OnDisable
  // removes them by the same indexes.
  int interstitialHandlers_[5] = {};
  bool appOpenHandlersAttached_ = false;

  static mediation::MediationSdk& Sdk();
  // A handler that does nothing once this component is gone.
  template <class... A>
  auto Guard(void (MediationAdsProvider::*m)(A...));
  void AttachFullScreenHandlers();

  void OnSdkInitializedEvent(bool success, const mediation::AdError* error);
  void OnBannerAdLoadedEvent();
  void OnBannerAdFailedToLoadEvent(const mediation::AdError* error);
  void OnInterstitialAdLoadedEvent();
  void OnInterstitialAdLoadFailedEvent(const mediation::AdError* error);
  void OnInterstitialAdOpenedEvent();
  void OnInterstitialAdOpenFailedEvent(const mediation::AdError* error);
  void OnInterstitialAdClosedEvent();
  void OnRewardAdLoadedEvent();
  void OnRewardAdLoadFailedEvent(const mediation::AdError* error);
  void OnRewardAdOpenedEvent();
  void OnRewardAdOpenFailedEvent(const mediation::AdError* error);
  void OnRewardAdClosedEvent();
  void OnRewardAdEarnedEvent();
  void OnRewardedInterstitialAdLoadedEvent();
  void OnRewardedInterstitialAdLoadFailedEvent(const mediation::AdError* error);
  void OnRewardedInterstitialAdOpenedEvent();
  void OnRewardedInterstitialAdOpenFailedEvent(const mediation::AdError* error);
  void OnRewardedInterstitialAdClosedEvent();
  void OnRewardedInterstitialAdEarnedEvent();
  void OnAppOpenAdLoadedEvent();
  void OnAppOpenAdLoadFailedEvent(const mediation::AdError* error);
  void OnAppOpenAdOpenedEvent();
  void OnAppOpenAdOpenFailedEvent(const mediation::AdError* error);
  void OnAppOpenAdClosedEvent();
  void GiveReward();
};

// The SDK's events can outlive the component, so the handler keeps a Ref instead of this and asks
// it on each call. The arguments follow from the method: OnBannerAdFailedToLoadEvent gives a
// handler taking a const AdError*. The return type is deduced, so the body must stay in the
// header, where both source files that use it can see it.
template <class... A>
auto MediationAdsProvider::Guard(void (MediationAdsProvider::*m)(A...)) {
  eng::Ref<MediationAdsProvider> self(this);
  return [self, m](A... a) {
    if (MediationAdsProvider* p = self.get()) (p->*m)(a...);
  };
}
