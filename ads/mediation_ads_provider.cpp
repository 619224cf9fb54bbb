/*
 * Carries out the facade's show, load, check and hide calls on the mediation SDK's ads. Initialize
 * hands over the configuration and starts the SDK; the initialised event then triggers the first
 * loads. A show call answers false at once when nothing is ready, and otherwise stores the
 * caller's callbacks before showing. _adUnitShowing ties the full-screen formats together: it is
 * set before each show and makes OnApplicationFocus hold back its app-open ad until OnAdUnitClose
 * clears it.
 */
#include "ads/mediation_ads_provider.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "ads/ads_settings.h"
#include "ads/mediation/mediation_sdk.h"
#include "engine/core/back_off.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

using mediation::MediationSdk;

namespace {
// A missing manager counts as None, so callers need one test for both cases.
AdsManager::Account AccountName() {
  AdsManager* m = AdsManager::Instance.get();
  return m ? m->accountName : AdsManager::Account::None;
}
std::string Tag() { return MediationSdk::kLogTag; }
}  // namespace

MediationSdk& MediationAdsProvider::Sdk() { return MediationSdk::Get(); }

float MediationAdsProvider::RetryDelay(int failuresInARow) { return eng::BackOffDelay(failuresInARow); }

std::string MediationAdsProvider::ToString() const { return gameObject().name() + " (MediationAdsProvider)"; }

// Does nothing while no account is chosen. It may be called again: the handler is added once, and
// start runs again only while no successful start has been reported.
void MediationAdsProvider::Initialize() {
  if (AccountName() == AdsManager::Account::None) return;
  MediationSdk& sdk = Sdk();
  sdk.rewardedVideo().setAutoRetry(true);
  // Must come before the configuration is filled, since it sets _privacyPolicyLink.
  SetMediationAccountData();
  if (!initialisedHandler_)
    initialisedHandler_ = sdk.initialised.add(Guard(&MediationAdsProvider::OnSdkInitializedEvent));
  mediation::SdkConfiguration config;
  config.privacyDialogEnabled = true;
  config.privacyPolicyUrl = _privacyPolicyLink;
  config.userAgreementUrl = _termOfServiceLink;
  config.flags = mediation::AudienceFlags{};  // child-directed, non-personalised, rated G
  sdk.setConfiguration(config);
  if (!_isInitialized) sdk.start();
}

// Picks the privacy link by store account and then by that store's own policy choice. AddManually
// takes the text set on the manager; without a manager the link keeps its earlier value.
void MediationAdsProvider::SetMediationAccountData() {
  AdsManager* m = AdsManager::Instance.get();
  if (!m) return;
  using GP = AdsManager::MediationGooglePlayPrivacyPolicyAccount;
  using AS = AdsManager::MediationAppStorePrivacyPolicyAccount;
  if (m->accountName == AdsManager::Account::GooglePlay) {
    switch (m->mediationGooglePlayPrivacyPolicyAccount) {
      case GP::Quimbly:
        _privacyPolicyLink = AdsSetting(kPrivacyPolicyQuimbly);
        break;
      case GP::Drossack:
        _privacyPolicyLink = AdsSetting(kPrivacyPolicyDrossack);
        break;
      case GP::Pellowin:
        _privacyPolicyLink = AdsSetting(kPrivacyPolicyPellowin);
        break;
      case GP::AddManually:
        _privacyPolicyLink = m->customMediationPrivacyPolicy;
        break;
    }
  } else if (m->accountName == AdsManager::Account::AppStore) {
    switch (m->mediationAppStorePrivacyPolicyAccount) {
      case AS::Account1:
        _privacyPolicyLink = AdsSetting(kPrivacyPolicyAppStoreAccount1);
        break;
      case AS::Account2:
      case AS::Account3:
        _privacyPolicyLink.clear();
        break;
      case AS::AddManually:
        _privacyPolicyLink = m->customMediationPrivacyPolicy;
        break;
    }
  }
}

bool MediationAdsProvider::ShowBannerAd(AdCallback onCompleteCallBack, AdCallback onSkippedCallBack,
                                        AdCallback onFailedCallBack) {
  // A view exists from LoadBannerAD to DestroyBanner, loaded or not; without one the callbacks
  // already stored are left alone.
  if (!_bannerAdView) return false;
  _onCompleteBannerAdCallBack = std::move(onCompleteCallBack);
  _onSkippedBannerAdCallBack = std::move(onSkippedCallBack);
  _onFailedBannerAdCallBack = std::move(onFailedCallBack);
  _bannerAdView->show();
  return true;
}

bool MediationAdsProvider::ShowInterstitialAd(AdCallback onCompleteCallBack, AdCallback onSkippedCallBack,
                                              AdCallback onFailedCallBack) {
  MediationSdk& sdk = Sdk();
  // Tested before the callbacks are stored, so a refused call leaves the earlier ones in place.
  if (!sdk.interstitial().isLoaded()) {
    eng::Log::Info(Tag() + " NoCode Interstitial ad has not been cached.");
    return false;
  }
  _onCompleteInterstitialAdCallBack = std::move(onCompleteCallBack);
  _onSkippedInterstitialAdCallBack = std::move(onSkippedCallBack);
  _onFailedInterstitialAdCallBack = std::move(onFailedCallBack);
  // Set before show, so that a focus change during the ad doesn't open an app-open ad over it.
  _adUnitShowing = true;
  sdk.interstitial().show();
  return true;
}

// The rewarded interstitial goes first: with both formats loaded it is shown and the rewarded
// video is kept. Its pointer is null until Start has attached the handlers, and until then the
// video alone decides.
bool MediationAdsProvider::ShowRewardedAd(AdCallback onCompleteCallBack, AdCallback onSkippedCallBack,
                                          AdCallback onFailedCallBack) {
  MediationSdk& sdk = Sdk();
  bool interstitialReady = _rewardedInterstitial && _rewardedInterstitial->isLoaded();
  if (!interstitialReady && !sdk.rewardedVideo().isLoaded()) return false;
  _onCompleteRewardedAdCallBack = std::move(onCompleteCallBack);
  _onSkippedRewardedAdCallBack = std::move(onSkippedCallBack);
  _onFailedRewardedAdCallBack = std::move(onFailedCallBack);
  if (interstitialReady) {
    _adUnitShowing = true;
    _rewardedInterstitial->show();
    return true;
  }
  if (!sdk.rewardedVideo().isLoaded()) {
    eng::Log::Info(Tag() + "NoCode Reward video ad has not been cached.");
    return false;
  }
  _adUnitShowing = true;
  sdk.rewardedVideo().show();
  return true;
}

void MediationAdsProvider::LoadBannerAD() {
  MediationSdk& sdk = Sdk();
  // The pointer is about to be replaced, so the old view must be destroyed while it can still be
  // reached.
  if (_bannerAdView) {
    _bannerAdView->destroy();
    _bannerAdView = nullptr;
  }
  AdsManager* m = AdsManager::Instance.get();
  bool top = m && m->bannerPlacement == AdsManager::BannerPlacement::Top;
  _bannerAdView =
      sdk.createBanner(mediation::BannerSize::Adaptive,
                       top ? mediation::BannerPosition::TopCenter : mediation::BannerPosition::BottomCenter);
  bannerLoadedHandler_ = _bannerAdView->loaded.add(Guard(&MediationAdsProvider::OnBannerAdLoadedEvent));
  _bannerAdView->loadFailed.add(Guard(&MediationAdsProvider::OnBannerAdFailedToLoadEvent));
  _bannerAdView->load();
}

void MediationAdsProvider::LoadInterstitialAD() { Sdk().interstitial().load(); }
void MediationAdsProvider::LoadRewardedAD() { Sdk().rewardedVideo().load(); }
void MediationAdsProvider::LoadRewardedInterstitialAD() {
  if (_rewardedInterstitial) _rewardedInterstitial->load();
}

void MediationAdsProvider::LoadAppOpenAD() {
  eng::Log::Info("My Log: Loading App Open Ad...");
  _appOpenAd = &Sdk().appOpen();
  // Loads repeat after each close, so the handlers are added once; a second set would handle each
  // event twice.
  if (!appOpenHandlersAttached_) {
    appOpenHandlersAttached_ = true;
    _appOpenAd->loaded.add(Guard(&MediationAdsProvider::OnAppOpenAdLoadedEvent));
    _appOpenAd->loadFailed.add(Guard(&MediationAdsProvider::OnAppOpenAdLoadFailedEvent));
    _appOpenAd->opened.add(Guard(&MediationAdsProvider::OnAppOpenAdOpenedEvent));
    _appOpenAd->openFailed.add(Guard(&MediationAdsProvider::OnAppOpenAdOpenFailedEvent));
    _appOpenAd->closed.add(Guard(&MediationAdsProvider::OnAppOpenAdClosedEvent));
  }
  _appOpenAd->load();
}

// Asking has a side effect: with nothing ready it starts a rewarded video load, so a later call
// may find one. The rewarded interstitial isn't asked for here, as its failed loads schedule their
// own retry.
bool MediationAdsProvider::CheckRewardIsAvailable() {
  MediationSdk& sdk = Sdk();
  if ((_rewardedInterstitial && _rewardedInterstitial->isLoaded()) || sdk.rewardedVideo().isLoaded())
    return true;
  LoadRewardedAD();
  return false;
}

bool MediationAdsProvider::CheckInterstitialIsAvailable() {
  if (Sdk().interstitial().isLoaded()) {
    eng::Log::Info(Tag() + "Interstitial ad is loaded");
    return true;
  }
  eng::Log::Info(Tag() + "Interstitial ad is not loaded");
  LoadInterstitialAD();
  return false;
}

bool MediationAdsProvider::CheckBannerIsAvailable() { return _bannerAdView != nullptr; }

void MediationAdsProvider::HideBanner() {
  if (AccountName() == AdsManager::Account::None) {
    eng::Log::Error("No Account Selected!");
    return;
  }
  eng::Log::Info("Hiding...");
  if (_bannerAdView) _bannerAdView->hide();
}

// Brings back a view hidden by HideBanner; the stored callbacks stay as they are.
void MediationAdsProvider::ShowHideBanner() {
  if (_bannerAdView) _bannerAdView->show();
}

void MediationAdsProvider::DestroyBanner() {
  if (AccountName() == AdsManager::Account::None) {
    eng::Log::Error("No Account Selected!");
    return;
  }
  if (!_bannerAdView) return;
  _bannerAdView->loaded.remove(bannerLoadedHandler_);
  _bannerAdView->destroy();
  // Null makes ShowBannerAd and CheckBannerIsAvailable answer false until the next LoadBannerAD.
  _bannerAdView = nullptr;
  eng::Log::Info("Banner AD Destroyed successfully!");
}

void MediationAdsProvider::OnAdUnitClose() { _adUnitShowing = false; }

// Shows an app-open ad when the game regains focus, provided none was shown at start-up and no
// other full-screen ad is up. With none loaded it starts a load and shows nothing this time.
void MediationAdsProvider::OnApplicationFocus(bool hasFocus) {
  AdsManager* m = AdsManager::Instance.get();
  if (!m || !m->enableMediationAppOpenAD || !hasFocus || _checkFirstTimeOpen || _adUnitShowing) return;
  if (!_isAppOpenAdLoaded || !_appOpenAd) {
    LoadAppOpenAD();
    return;
  }
  eng::Log::Info(std::string("My Log: Show App Open Ad with application focus : ") +
                 (hasFocus ? "True" : "False"));
  // Cleared before show, so the next focus doesn't take this ad for one still waiting.
  _isAppOpenAdLoaded = false;
  _adUnitShowing = true;
  _appOpenAd->show();
}
