/*
 * Routes ad requests to one of two sources: a mediation provider, or a house cross-promotion
 * source that takes over the interstitial and the banner when its setting is on. Awake keeps a
 * single facade and either initialises the ads or opens the age dialog, whose answer comes back
 * through OnConsentUser. InitializeAds creates the sources, so until it runs both provider
 * pointers are null and requests end in a log line.
 */
#include "ads/ads_manager.h"

#include "ads/ads_settings.h"
#include "ads/cross_promo/cross_promotion_ads_provider.h"
#include "ads/cross_promo/settings_keys.h"
#include "ads/mediation_ads_provider.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "feedback/grown_up_choices.h"

AdsManager* AdsManager::Live(std::string_view request) {
  if (AdsManager* m = Instance.get()) return m;
  eng::Log::Info("No AdsManager in this scene, " + std::string(request) + " skipped");
  return nullptr;
}

void AdsManager::Awake() {
  eng::Engine& engine = *eng::Engine::Current();
  // A second facade, such as one from a reloaded splash scene, removes its own object and leaves
  // the first one's sources and age untouched.
  if (Instance && Instance.get() != this) {
    engine.destroy(&gameObject());
    return;
  }
  Instance = this;
  engine.scenes().keepAcrossLoads(&gameObject());
  if (privacyPolicyLink.empty()) privacyPolicyLink = AdsSetting(kConsentPrivacyPolicyLink);
  if (termOfUseLink.empty()) termOfUseLink = AdsSetting(kConsentTermsOfUseLink);

  // Both exits of this branch skip InitializeAds, so no source exists until OnConsentUser or a
  // direct call starts it.
  if (userConsent == UserConsent::ShowConsent) {
    if (!consentDialogue) {
      eng::Log::Error("AdsManager: consentDialogue is not set, the age dialog cannot show");
      return;
    }
    // Under the facade, so the dialog outlives the splash scene like the facade does.
    eng::SceneObject* dialog = engine.instantiate(*consentDialogue, &gameObject());
    dialog->setName(consentDialogue->name());
    dialog->setActive(true);
    _consentShown = dialog;
    return;
  }
  InitializeAds();
}

bool AdsManager::NoAccount() const {
  if (accountName != Account::None) return false;
  eng::Log::Error("No Account Selected!");
  return true;
}

bool AdsManager::AdsOff(std::string_view request) const {
  // The account comes first, so a missing one is reported as an error whatever the grown-ups
  // chose.
  if (NoAccount()) return true;
  if (GrownUpChoices::On(Choice::HouseAds)) return false;
  eng::Log::Info("AdsManager : ads are off (the grown-ups' page), " + std::string(request) + " skipped");
  return true;
}

IAdsProvider* AdsManager::ProviderFor(std::string_view operation) const {
  if (!_adsProvider)
    eng::Log::Info("AdsManager : " + std::string(operation) + " before the ads are initialised, ignored");
  return _adsProvider;
}

// Not fit for every call: the house source's ShowInterstitialAd and ShowHideBanner throw, so those
// two requests branch on the source themselves.
IAdsProvider* AdsManager::ScreenProviderFor(std::string_view operation) const {
  if (_crossPromotionProvider) return _crossPromotionProvider;
  return ProviderFor(operation);
}

void AdsManager::ShowInterstitial(AdCallback onComplete, AdCallback onSkipped, AdCallback onFailed,
                                  const std::string&) {
  if (AdsOff("ShowInterstitial")) return;
  // With the house source on, an interstitial that is not ready is not passed on to the mediation
  // provider: the request ends here.
  if (CrossPromotionAdsProvider* house = _crossPromotionProvider) {
    // The house source's own entry answers false while its pictures are not loaded.
    if (!house->ShowInterstitial(std::move(onComplete), std::move(onSkipped), std::move(onFailed)))
      eng::Log::Info("AdsManager : no cross-promotion interstitial ready");
    return;
  }
  if (IAdsProvider* p = ProviderFor("ShowInterstitial"))
    p->ShowInterstitialAd(std::move(onComplete), std::move(onSkipped), std::move(onFailed));
}

void AdsManager::ShowBanner(AdCallback onComplete, AdCallback onSkipped, AdCallback onFailed) {
  if (AdsOff("ShowBanner")) return;
  IAdsProvider* p = ScreenProviderFor("ShowBanner");
  if (!p) return;
  eng::Log::Info("AdsManager : Loading Banner Ad... " + p->ToString());
  p->ShowBannerAd(std::move(onComplete), std::move(onSkipped), std::move(onFailed));
}

void AdsManager::ShowRewardAd(AdCallback onComplete, AdCallback onSkipped, AdCallback onFailed,
                              const std::string&) {
  if (AdsOff("ShowRewardAd")) return;
  // Rewarded ads go past the house source, whose ShowRewardedAd just returns false.
  if (IAdsProvider* p = ProviderFor("ShowRewardAd"))
    p->ShowRewardedAd(std::move(onComplete), std::move(onSkipped), std::move(onFailed));
}

bool AdsManager::CheckInterstitialIsAvailable() {
  if (NoAccount()) return false;
  IAdsProvider* p = ScreenProviderFor("CheckInterstitialIsAvailable");
  return p && p->CheckInterstitialIsAvailable();
}

bool AdsManager::CheckRewardIsAvailable() {
  if (NoAccount()) return false;
  IAdsProvider* p = ProviderFor("CheckRewardIsAvailable");
  return p && p->CheckRewardIsAvailable();
}

void AdsManager::DestroyBanner() {
  // Only the account is checked, so a banner already on screen can still be removed after the
  // house ads are turned off.
  if (NoAccount()) return;
  eng::Log::Info("Destroy Banner");
  if (IAdsProvider* p = ScreenProviderFor("DestroyBanner")) p->DestroyBanner();
}

void AdsManager::HideBanner() {
  if (NoAccount()) return;
  if (IAdsProvider* p = ScreenProviderFor("HideBanner")) p->HideBanner();
}

void AdsManager::ShowHideBanner() {
  if (AdsOff("ShowHideBanner")) return;
  // The house banner cannot be shown again as it was: it is asked for anew.
  if (_crossPromotionProvider)
    _crossPromotionProvider->ShowBannerAd({}, {}, {});
  else if (IAdsProvider* p = ProviderFor("ShowHideBanner"))
    p->ShowHideBanner();
}

void AdsManager::ShowBannerAtTop() {
  // The old banner goes first, and bannerPlacement changes before ShowBanner, so the new request
  // is made with Top already set. The value stays for later banners.
  DestroyBanner();
  bannerPlacement = BannerPlacement::Top;
  ShowBanner();
}

void AdsManager::ShowBannerAtBottom() {
  DestroyBanner();
  bannerPlacement = BannerPlacement::Bottom;
  ShowBanner();
}

void AdsManager::OnConsentUser(bool consentStatus, int userAge) {
  if (!consentStatus) return;
  if (accountName == Account::None) {
    eng::Log::Error("No Account Selected!");
    return;
  }
  // Kept before InitializeAds, so GetUserCurrentAge already answers with it while the sources
  // start.
  _userAge = userAge;
  InitializeAds();
}

// Can run more than once: the null checks keep each source to one component, and the house source
// is initialised only when added, while the mediation provider's Initialize runs on every call.
void AdsManager::InitializeAds() {
  // The countdown starts here, so with the age dialog on it waits for the answer; the default of 6
  // means six seconds after that.
  if (splashSceneSwitch == SplashSceneSwitcher::Enable)
    Invoke("LoadMainScene", static_cast<float>(splashSceneSwitchTime));
  if (!_adsProvider) {
    // Mediation must be added before cross-promotion: both implement IAdsProvider, and the lookup
    // by interface below could otherwise return the house source.
    gameObject().addComponent<MediationAdsProvider>();
    _adsProvider = gameObject().getComponent<IAdsProvider>();
  }
  if (!_crossPromotionProvider && eng::Settings::GetBool(kCrossPromotionSetting, false)) {
    _crossPromotionProvider = gameObject().addComponent<CrossPromotionAdsProvider>();
    eng::Log::Info("AdsManager : cross-promotion fills the interstitial and the banner");
    _crossPromotionProvider->Initialize();
  }
  _adsProvider->Initialize();
}

void AdsManager::LoadMainScene() {
  eng::SceneManager& scenes = eng::Engine::Current()->scenes();
  if (scenes.sceneCount() > 1) scenes.loadScene(1);
  isSceneSwitchedForAppOpen = true;
}
