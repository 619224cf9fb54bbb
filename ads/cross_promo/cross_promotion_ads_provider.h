#pragma once
// Adapts the cross-promotion manager to the provider interface. The facade adds it beside the
// mediation provider when the setting "crossPromotion" is on, for the interstitial and the banner.
#include <stdexcept>
#include <string>

#include "ads/ads_provider.h"
#include "engine/core/component.h"

class CrossPromotionAdsProvider : public eng::Component, public IAdsProvider {
 public:
  void Initialize() override;
  bool ShowBannerAd(AdCallback onComplete, AdCallback onSkipped, AdCallback onFailed) override;
  // Throws: the manager's interstitial is reached through ShowInterstitial instead.
  bool ShowInterstitialAd(AdCallback onComplete, AdCallback onSkipped, AdCallback onFailed) override;
  bool ShowRewardedAd(AdCallback, AdCallback, AdCallback) override { return false; }
  void LoadBannerAD() override {}
  void LoadInterstitialAD() override {}
  void LoadRewardedAD() override {}
  void LoadAppOpenAD() override {}
  bool CheckRewardIsAvailable() override { return false; }
  bool CheckInterstitialIsAvailable() override;
  bool CheckBannerIsAvailable() override { return false; }
  void HideBanner() override;
  // Throws: not offered by this source.
  void ShowHideBanner() override;
  void DestroyBanner() override;
  std::string ToString() const override;

  bool IsAdProviderInitialized() const { return _isInitialized; }
  bool ShowInterstitial(AdCallback onComplete, AdCallback onSkipped, AdCallback onFailed);

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
  }

 private:
  bool _isInitialized = false;
};
