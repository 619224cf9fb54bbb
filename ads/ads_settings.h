#pragma once
// The ad addresses kept in assets/settings.json, with the defaults used when a key is absent.
#include <string>

struct AdsSettingKey {
  const char* key;
  const char* fallback;
};

inline constexpr AdsSettingKey kPrivacyPolicyQuimbly{"adsPrivacyPolicyQuimbly",
                                                     "https://quimbly.example/privacy"};
inline constexpr AdsSettingKey kPrivacyPolicyDrossack{"adsPrivacyPolicyDrossack",
                                                      "https://drossack.example/privacy"};
// The maker's own account uses the menu's privacy page.
inline constexpr AdsSettingKey kPrivacyPolicyPellowin{
    "privacyPageLink", "https://littlesteps.example/2021/12/user-privacy.html"};
inline constexpr AdsSettingKey kPrivacyPolicyAppStoreAccount1{"adsPrivacyPolicyAppStoreAccount1",
                                                              "https://littlesteps.example/appstore/privacy"};
inline constexpr AdsSettingKey kConsentPrivacyPolicyLink{
    "adsConsentPrivacyPolicyLink", "https://littlesteps.example/2021/12/user-privacy.html"};
inline constexpr AdsSettingKey kConsentTermsOfUseLink{"adsConsentTermsOfUseLink",
                                                      "https://littlesteps.example/terms-of-use.html"};

std::string AdsSetting(const AdsSettingKey& k);
