// The mediation layer's events as the provider handles them: log first, then reload or pass
// completion on to the caller.
#include "ads/ads_manager.h"
#include "ads/mediation/mediation_sdk.h"
#include "ads/mediation_ads_provider.h"
#include "engine/core/log.h"

using mediation::AdError;
using mediation::ErrorText;
using mediation::MediationSdk;
using P = MediationAdsProvider;

namespace {
// The tag is joined without a space, so a text that needs one starts with it.
void Say(const std::string& text) { eng::Log::Info(MediationSdk::kLogTag + text); }
// An empty callback is skipped, so an ad shown without one can still finish.
void Call(const AdCallback& cb, const std::string& status) {
  if (cb) cb(status);
}
}  // namespace

// Without a manager or an account no handlers are added and _rewardedInterstitial stays null,
// which turns its load and show paths off.
void MediationAdsProvider::Start() {
  AdsManager* m = AdsManager::Instance.get();
  if (!m || m->accountName == AdsManager::Account::None) return;
  AttachFullScreenHandlers();
}

// Has to run once: a second call would add a second set, and each event would be handled twice.
// Ids are kept for the interstitial alone, for OnDisable; the other handlers rely on Guard.
void MediationAdsProvider::AttachFullScreenHandlers() {
  MediationSdk& sdk = Sdk();
  mediation::FullScreenAd& in = sdk.interstitial();
  interstitialHandlers_[0] = in.loaded.add(Guard(&P::OnInterstitialAdLoadedEvent));
  interstitialHandlers_[1] = in.loadFailed.add(Guard(&P::OnInterstitialAdLoadFailedEvent));
  interstitialHandlers_[2] = in.opened.add(Guard(&P::OnInterstitialAdOpenedEvent));
  interstitialHandlers_[3] = in.openFailed.add(Guard(&P::OnInterstitialAdOpenFailedEvent));
  interstitialHandlers_[4] = in.closed.add(Guard(&P::OnInterstitialAdClosedEvent));

  mediation::FullScreenAd& rv = sdk.rewardedVideo();
  rv.loaded.add(Guard(&P::OnRewardAdLoadedEvent));
  rv.loadFailed.add(Guard(&P::OnRewardAdLoadFailedEvent));
  rv.opened.add(Guard(&P::OnRewardAdOpenedEvent));
  rv.openFailed.add(Guard(&P::OnRewardAdOpenFailedEvent));
  rv.closed.add(Guard(&P::OnRewardAdClosedEvent));
  rv.earned.add(Guard(&P::OnRewardAdEarnedEvent));

  _rewardedInterstitial = &sdk.rewardedInterstitial();
  mediation::FullScreenAd& ri = *_rewardedInterstitial;
  ri.loaded.add(Guard(&P::OnRewardedInterstitialAdLoadedEvent));
  ri.loadFailed.add(Guard(&P::OnRewardedInterstitialAdLoadFailedEvent));
  ri.opened.add(Guard(&P::OnRewardedInterstitialAdOpenedEvent));
  ri.openFailed.add(Guard(&P::OnRewardedInterstitialAdOpenFailedEvent));
  ri.closed.add(Guard(&P::OnRewardedInterstitialAdClosedEvent));
  ri.earned.add(Guard(&P::OnRewardedInterstitialAdEarnedEvent));
}

void MediationAdsProvider::OnDisable() {
  // Only at application end, since the object persists.
  MediationSdk* sdk = MediationSdk::Find();
  // A first id of 0 means that Start added nothing or that the handlers are already removed.
  if (!sdk || !interstitialHandlers_[0]) return;
  mediation::FullScreenAd& in = sdk->interstitial();
  in.loaded.remove(interstitialHandlers_[0]);
  in.loadFailed.remove(interstitialHandlers_[1]);
  in.opened.remove(interstitialHandlers_[2]);
  in.openFailed.remove(interstitialHandlers_[3]);
  in.closed.remove(interstitialHandlers_[4]);
  for (int& id : interstitialHandlers_) id = 0;
}

void MediationAdsProvider::OnSdkInitializedEvent(bool success, const AdError* error) {
  eng::Log::Info(std::string(MediationSdk::kLogTag) + " NoCode OnSdkInitializedEvent, success:" +
                 (success ? "True" : "False") + ", error: " + ErrorText(error));
  // _isInitialized stays false here, so a later Initialize starts the SDK again.
  if (!success) {
    eng::Log::Error(std::string("Failed to Initialize  ") + MediationSdk::kShortName + " AD");
    return;
  }
  LoadRewardedAD();
  Say(" NoCode The initialization has succeeded");
  AdsManager* m = AdsManager::Instance.get();
  // With another banner mode the banner waits for an explicit LoadBannerAD.
  if (m && m->gameBanner == AdsManager::GameBanner::AutoInitialize) LoadBannerAD();
  LoadInterstitialAD();
  // Does nothing unless Start has set the pointer.
  LoadRewardedInterstitialAD();
  _isInitialized = true;
  if (m && m->enableMediationAppOpenAD) LoadAppOpenAD();
}

void P::OnBannerAdLoadedEvent() { eng::Log::Info("Banner Ad Loaded"); }
void P::OnBannerAdFailedToLoadEvent(const AdError* e) {
  Say("OnBannerAdFailedToLoadEvent event received with error: " + ErrorText(e));
}

void P::OnInterstitialAdLoadedEvent() { Say("OnInterstitialAdLoadedEvent event received"); }
void P::OnInterstitialAdLoadFailedEvent(const AdError* e) {
  Say("OnInterstitialAdLoadFailedEvent event received with error: " + ErrorText(e));
}
void P::OnInterstitialAdOpenedEvent() { Say("OnInterstitialAdOpenedEvent event received"); }
void P::OnInterstitialAdOpenFailedEvent(const AdError* e) {
  Say("OnInterstitialAdOpenFailedEvent event received with error: " + ErrorText(e));
  LoadInterstitialAD();
}
// Completes the interstitial: the caller is told, the showing flag is lowered two seconds later
// and the next ad is asked for.
void P::OnInterstitialAdClosedEvent() {
  Say("OnInterstitialAdClosedEvent event received");
  // The callback is moved out and the members emptied before the call, so a callback that shows
  // another ad can store new ones without having them wiped afterwards.
  AdCallback done = std::move(_onCompleteInterstitialAdCallBack);
  _onCompleteInterstitialAdCallBack = nullptr;
  _onSkippedInterstitialAdCallBack = nullptr;
  _onFailedInterstitialAdCallBack = nullptr;
  Call(done, "Interstitial Shown");
  // Until this runs _adUnitShowing stays true, so focus regained as the ad closes doesn't open an
  // app-open ad.
  Invoke("OnAdUnitClose", 2);
  LoadInterstitialAD();
}

void P::OnRewardAdLoadedEvent() { Say("OnRewardAdLoadedEvent event received"); }
void P::OnRewardAdLoadFailedEvent(const AdError* e) {
  Say("OnRewardAdLoadFailedEvent event received with error: " + ErrorText(e));  // the layer retries
}
void P::OnRewardAdOpenedEvent() { Say("OnRewardAdOpenedEvent event received"); }
void P::OnRewardAdOpenFailedEvent(const AdError* e) {
  Say("OnRewardAdOpenFailedEvent event received with error: " + ErrorText(e));
  LoadRewardedAD();
}
// Closing only asks for the next video; the reward has its own event, OnRewardAdEarnedEvent.
void P::OnRewardAdClosedEvent() {
  Say("OnRewardAdClosedEvent event received");
  LoadRewardedAD();
}
void P::OnRewardAdEarnedEvent() {
  Say("OnRewardAdEarnedEvent event received");
  GiveReward();
}

// Serves both rewarded formats, which share one set of callbacks. The members are emptied first,
// so a second earned event calls nothing unless new callbacks have been stored since.
void P::GiveReward() {
  AdCallback done = std::move(_onCompleteRewardedAdCallBack);
  _onCompleteRewardedAdCallBack = nullptr;
  _onSkippedRewardedAdCallBack = nullptr;
  _onFailedRewardedAdCallBack = nullptr;
  Call(done, "Reward received");
  Invoke("OnAdUnitClose", 2);
}

void P::OnRewardedInterstitialAdLoadedEvent() {
  Say("OnRewardedInterstitialAdLoadedEvent event received");
  // The next failure starts from the shortest wait again.
  rewardedInterstitialFailures_ = 0;
}
void P::OnRewardedInterstitialAdLoadFailedEvent(const AdError* e) {
  Say("OnRewardedInterstitialAdLoadFailedEvent event received with error: " + ErrorText(e));
  // With no fill an at-once reload would ask every second for ever: wait longer each time.
  float wait = RetryDelay(rewardedInterstitialFailures_++);
  Say(" Rewarded interstitial asked again in " + std::to_string(static_cast<int>(wait)) + " s");
  Invoke("LoadRewardedInterstitialAD", wait);
}
void P::OnRewardedInterstitialAdOpenedEvent() { Say("OnRewardedInterstitialAdOpenedEvent event received"); }
void P::OnRewardedInterstitialAdOpenFailedEvent(const AdError* e) {
  Say("OnRewardedInterstitialAdOpenFailedEvent event received with error: " + ErrorText(e));
}
void P::OnRewardedInterstitialAdClosedEvent() {
  Say("OnRewardedInterstitialAdClosedEvent event received");
  LoadRewardedInterstitialAD();
}
void P::OnRewardedInterstitialAdEarnedEvent() {
  Say("OnRewardedInterstitialAdEarnedEvent event received");
  GiveReward();
}

// Shows the first loaded app-open ad at start-up, unless the manager says the scene has switched.
// In that case the ad is just marked as loaded, and OnApplicationFocus can show it later.
void P::OnAppOpenAdLoadedEvent() {
  _isAppOpenAdLoaded = true;
  AdsManager* m = AdsManager::Instance.get();
  if (_checkFirstTimeOpen || (m && m->isSceneSwitchedForAppOpen)) return;
  // Set before show, so the load that follows the close doesn't bring up the next ad by itself.
  _checkFirstTimeOpen = true;
  _adUnitShowing = true;
  Say("OnAppOpenAdLoadedEvent event received");
  eng::Log::Info("My Log: Show App Open Ad on Start...");
  _appOpenAd->show();
}
void P::OnAppOpenAdLoadFailedEvent(const AdError* e) {
  Say("OnAppOpenAdLoadFailedEvent event received with error: " + ErrorText(e));
}
void P::OnAppOpenAdOpenedEvent() { Say("OnAppOpenAdOpenedEvent event received"); }
void P::OnAppOpenAdOpenFailedEvent(const AdError* e) {
  Say("OnAppOpenAdOpenFailedEvent event received with error: " + ErrorText(e));
}
// The next ad is asked for at once, while the showing flag stays up for two more seconds.
void P::OnAppOpenAdClosedEvent() {
  Say("OnAppOpenAdClosedEvent event received");
  LoadAppOpenAD();
  Invoke("OnAdUnitClose", 2);
}
