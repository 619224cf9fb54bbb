#pragma once
// The interface every ad source implements; the facade only ever talks to this.
#include <functional>
#include <string>

// A completion, skip or failure callback: receives a status text. Any may be empty.
using AdCallback = std::function<void(const std::string&)>;

class IAdsProvider {
 public:
  virtual ~IAdsProvider() = default;
  virtual void Initialize() = 0;
  virtual bool ShowBannerAd(AdCallback onCompleteCallBack, AdCallback onSkippedCallBack,
                            AdCallback onFailedCallBack) = 0;
  virtual bool ShowInterstitialAd(AdCallback onCompleteCallBack, AdCallback onSkippedCallBack,
                                  AdCallback onFailedCallBack) = 0;
  virtual bool ShowRewardedAd(AdCallback onCompleteCallBack, AdCallback onSkippedCallBack,
                              AdCallback onFailedCallBack) = 0;
  virtual void LoadBannerAD() = 0;
  virtual void LoadInterstitialAD() = 0;
  virtual void LoadRewardedAD() = 0;
  virtual void LoadAppOpenAD() = 0;
  virtual bool CheckRewardIsAvailable() = 0;
  virtual bool CheckInterstitialIsAvailable() = 0;
  virtual bool CheckBannerIsAvailable() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowHideBanner() = 0;
  virtual void DestroyBanner() = 0;
  // How the provider names itself in log lines: "Object (Type)".
  virtual std::string ToString() const = 0;
};
