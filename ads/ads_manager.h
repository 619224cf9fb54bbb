#pragma once
// The one entry point for ads. Lives in the splash scene and survives every scene load; game
// code asks AdsManager::Instance, which forwards to the provider after the account guard.
// A scene started on its own has no facade: ask through AdsManager::Live(), which logs one
// line and answers null.
#include <array>
#include <string>
#include <string_view>

#include "ads/ads_provider.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

class CrossPromotionAdsProvider;

class AdsManager : public eng::Component {
 public:
  enum class Account { GooglePlay = 0, AppStore = 1, Amazon = 2, None = 3 };
  enum class SplashSceneSwitcher { Enable = 0, Disable = 1 };
  enum class BannerPlacement { Top = 0, Bottom = 1 };
  enum class GameBanner { AutoInitialize = 1, ManualInitialize = 2, Disable = 3 };
  enum class UserConsent { ShowConsent = 0, None = 1 };
  enum class MediationGooglePlayPrivacyPolicyAccount {
    Quimbly = 0,
    Drossack = 1,
    Pellowin = 2,
    AddManually = 3
  };
  enum class MediationAppStorePrivacyPolicyAccount {
    Account1 = 0,
    Account2 = 1,
    Account3 = 2,
    AddManually = 3
  };

  // The live facade; reads as null once its object is gone.
  static inline eng::Ref<AdsManager> Instance;
  // The live facade, or null after one info line naming what was asked for.
  static AdsManager* Live(std::string_view request);

  MediationGooglePlayPrivacyPolicyAccount mediationGooglePlayPrivacyPolicyAccount =
      MediationGooglePlayPrivacyPolicyAccount::Quimbly;
  MediationAppStorePrivacyPolicyAccount mediationAppStorePrivacyPolicyAccount =
      MediationAppStorePrivacyPolicyAccount::Account1;
  std::string customMediationPrivacyPolicy;
  bool enableMediationAppOpenAD = true;
  Account accountName = Account::None;
  GameBanner gameBanner = GameBanner::AutoInitialize;
  BannerPlacement bannerPlacement = BannerPlacement::Bottom;
  SplashSceneSwitcher splashSceneSwitch = SplashSceneSwitcher::Disable;
  int splashSceneSwitchTime = 6;
  UserConsent userConsent = UserConsent::None;
  bool isSceneSwitchedForAppOpen = false;
  eng::Ref<eng::SceneObject> consentDialogue;
  // Empty in the scene: taken from the settings "adsConsentPrivacyPolicyLink" and
  // "adsConsentTermsOfUseLink".
  std::string privacyPolicyLink;
  std::string termOfUseLink;

  void Awake() override;

  void ShowInterstitial(AdCallback onComplete = {}, AdCallback onSkipped = {}, AdCallback onFailed = {},
                        const std::string& placementID = {});
  void ShowBanner(AdCallback onComplete = {}, AdCallback onSkipped = {}, AdCallback onFailed = {});
  void ShowRewardAd(AdCallback onComplete, AdCallback onSkipped = {}, AdCallback onFailed = {},
                    const std::string& placementID = {});
  bool CheckInterstitialIsAvailable();
  bool CheckRewardIsAvailable();
  void DestroyBanner();
  void HideBanner();
  void ShowHideBanner();
  void ShowBannerAtTop();
  void ShowBannerAtBottom();
  void OnConsentUser(bool consentStatus, int userAge);
  int GetUserCurrentAge() const { return _userAge; }
  void InitializeAds();
  void LoadMainScene();

  IAdsProvider* provider() const { return _adsProvider; }
  // The house source for the interstitial and the banner, or null with cross-promotion off.
  CrossPromotionAdsProvider* crossPromotionProvider() const { return _crossPromotionProvider; }
  eng::SceneObject* consentDialogueShown() const { return _consentShown.get(); }

  template <class B>
  static void Reflect(B& b) {
    b.field("mediationGooglePlayPrivacyPolicyAccount", &AdsManager::mediationGooglePlayPrivacyPolicyAccount);
    b.field("mediationAppStorePrivacyPolicyAccount", &AdsManager::mediationAppStorePrivacyPolicyAccount);
    b.field("customMediationPrivacyPolicy", &AdsManager::customMediationPrivacyPolicy);
    b.field("enableMediationAppOpenAD", &AdsManager::enableMediationAppOpenAD);
    b.field("accountName", &AdsManager::accountName);
    b.field("gameBanner", &AdsManager::gameBanner);
    b.field("bannerPlacement", &AdsManager::bannerPlacement);
    b.field("splashSceneSwitch", &AdsManager::splashSceneSwitch);
    b.field("splashSceneSwitchTime", &AdsManager::splashSceneSwitchTime);
    b.field("userConsent", &AdsManager::userConsent);
    b.field("isSceneSwitchedForAppOpen", &AdsManager::isSceneSwitchedForAppOpen);
    b.field("consentDialogue", &AdsManager::consentDialogue);
    b.field("privacyPolicyLink", &AdsManager::privacyPolicyLink);
    b.field("termOfUseLink", &AdsManager::termOfUseLink);
    b.method("LoadMainScene", &AdsManager::LoadMainScene);
    b.method("ShowBannerAtTop", &AdsManager::ShowBannerAtTop);
    b.method("ShowBannerAtBottom", &AdsManager::ShowBannerAtBottom);
    b.method("DestroyBanner", &AdsManager::DestroyBanner);
    b.method("HideBanner", &AdsManager::HideBanner);
    b.method("ShowHideBanner", &AdsManager::ShowHideBanner);
    b.method("InitializeAds", &AdsManager::InitializeAds);
  }

 private:
  IAdsProvider* _adsProvider = nullptr;
  CrossPromotionAdsProvider* _crossPromotionProvider = nullptr;
  int _userAge = 0;
  eng::Ref<eng::SceneObject> _consentShown;
  bool NoAccount() const;
  // No account, or the grown-ups turned the house ads off: the request is logged and skipped.
  bool AdsOff(std::string_view request) const;
  // Forwarding before the provider exists (the age dialog still open) answers nothing.
  IAdsProvider* ProviderFor(std::string_view operation) const;
  // Where the interstitial and the banner come from: the house source when it is on.
  IAdsProvider* ScreenProviderFor(std::string_view operation) const;
};

template <>
struct eng::EnumNames<AdsManager::Account> {
  static constexpr std::array names{"GooglePlay", "AppStore", "Amazon", "None"};
};
template <>
struct eng::EnumNames<AdsManager::SplashSceneSwitcher> {
  static constexpr std::array names{"Enable", "Disable"};
};
template <>
struct eng::EnumNames<AdsManager::BannerPlacement> {
  static constexpr std::array names{"Top", "Bottom"};
};
template <>
struct eng::EnumNames<AdsManager::GameBanner> {  // indexed by value: there is no 0
  static constexpr std::array names{"-", "AutoInitialize", "ManualInitialize", "Disable"};
};
template <>
struct eng::EnumNames<AdsManager::UserConsent> {
  static constexpr std::array names{"ShowConsent", "None"};
};
template <>
struct eng::EnumNames<AdsManager::MediationGooglePlayPrivacyPolicyAccount> {
  static constexpr std::array names{"Quimbly", "Drossack", "Pellowin", "AddManually"};
};
template <>
struct eng::EnumNames<AdsManager::MediationAppStorePrivacyPolicyAccount> {
  static constexpr std::array names{"Account1", "Account2", "Account3", "AddManually"};
};
