#pragma once
// A placeholder for a second ad source: every operation fails with a not-implemented error.
// The facade never creates it.
#include "ads/ads_provider.h"
#include "engine/core/component.h"

class AlternateAdsProvider : public eng::Component, public IAdsProvider {
 public:
  void Initialize() override;
  bool ShowBannerAd(AdCallback, AdCallback, AdCallback) override;
  bool ShowInterstitialAd(AdCallback, AdCallback, AdCallback) override;
  bool ShowRewardedAd(AdCallback, AdCallback, AdCallback) override;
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
};
