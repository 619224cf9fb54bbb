/*
 * Makes each ad operation fail loudly: the method passes its own name to one helper, which throws
 * std::logic_error, so a caller gets an exception and not a false or a silent return. ToString is
 * the one method that works normally, so the object can still be named in a log line.
 */
#include "ads/alternate_ads_provider.h"

#include <stdexcept>

#include "engine/core/scene_object.h"

namespace {
// The noreturn mark is what lets the bool methods end without a return statement, so this must
// throw on every path. HideBanner, for example, gives "AlternateAdsProvider.HideBanner is not
// implemented".
[[noreturn]] void NotImplemented(const char* op) {
  throw std::logic_error(std::string("AlternateAdsProvider.") + op + " is not implemented");
}
}  // namespace

void AlternateAdsProvider::Initialize() { NotImplemented("Initialize"); }
bool AlternateAdsProvider::ShowBannerAd(AdCallback, AdCallback, AdCallback) {
  NotImplemented("ShowBannerAd");
}
bool AlternateAdsProvider::ShowInterstitialAd(AdCallback, AdCallback, AdCallback) {
  NotImplemented("ShowInterstitialAd");
}
bool AlternateAdsProvider::ShowRewardedAd(AdCallback, AdCallback, AdCallback) {
  NotImplemented("ShowRewardedAd");
}
void AlternateAdsProvider::LoadBannerAD() { NotImplemented("LoadBannerAD"); }
void AlternateAdsProvider::LoadInterstitialAD() { NotImplemented("LoadInterstitialAD"); }
void AlternateAdsProvider::LoadRewardedAD() { NotImplemented("LoadRewardedAD"); }
void AlternateAdsProvider::LoadAppOpenAD() { NotImplemented("LoadAppOpenAD"); }
bool AlternateAdsProvider::CheckRewardIsAvailable() { NotImplemented("CheckRewardIsAvailable"); }
bool AlternateAdsProvider::CheckInterstitialIsAvailable() { NotImplemented("CheckInterstitialIsAvailable"); }
bool AlternateAdsProvider::CheckBannerIsAvailable() { NotImplemented("CheckBannerIsAvailable"); }
void AlternateAdsProvider::HideBanner() { NotImplemented("HideBanner"); }
void AlternateAdsProvider::ShowHideBanner() { NotImplemented("ShowHideBanner"); }
void AlternateAdsProvider::DestroyBanner() { NotImplemented("DestroyBanner"); }
std::string AlternateAdsProvider::ToString() const { return gameObject().name() + " (AlternateAdsProvider)"; }
