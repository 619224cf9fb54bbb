#pragma once
// Our own small ad-mediation layer, standing in for the platform's mediation SDK. One per
// engine (an engine System found as a service). Every answer arrives from its frame step, on
// the main thread, after a simulated network delay measured in engine time, so headless runs
// stay deterministic. It serves only the maker's child-safe house ads.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/mediation/ad_event.h"
#include "ads/mediation/ad_presenter.h"
#include "ads/mediation/banner_view.h"
#include "ads/mediation/full_screen_ad.h"
#include "ads/mediation/mediation_settings.h"
#include "ads/mediation/sdk_configuration.h"
#include "engine/core/engine.h"

namespace mediation {

class MediationSdk : public eng::System {
 public:
  static constexpr const char* kLogTag = "[HouseMediation] ";
  static constexpr const char* kShortName = "HouseMediation";

  // The running engine's layer, created (with settings from the game's settings) on first use.
  static MediationSdk& Get();
  static MediationSdk* Find();

  explicit MediationSdk(eng::Engine& engine);
  ~MediationSdk() override;

  void setSettings(MediationSettings s) { settings_ = std::move(s); }
  const MediationSettings& settings() const { return settings_; }
  void setConfiguration(SdkConfiguration c) { config_ = std::move(c); }
  const SdkConfiguration& configuration() const { return config_; }
  void setPresenter(std::unique_ptr<AdPresenter> p);

  // "initialised" event: success flag and error (none on success).
  AdEvent<bool, const AdError*> initialised;
  void start();
  bool isInitialised() const { return initialised_; }
  int startRequests() const { return startRequests_; }

  FullScreenAd& interstitial() { return interstitial_; }
  FullScreenAd& rewardedVideo() { return rewardedVideo_; }
  FullScreenAd& rewardedInterstitial() { return rewardedInterstitial_; }
  FullScreenAd& appOpen() { return appOpen_; }
  BannerView* createBanner(BannerSize size, BannerPosition position);
  size_t bannerCount() const;  // views not destroyed
  BannerView* bannerById(int id) const;

  // The full-screen ad on screen, if any, and its close button (what the player taps).
  FullScreenAd* showingAd() const { return showing_; }
  bool closeButtonVisible() const { return showing_ && closeShown_; }
  bool pressClose();

  // Every request sent, in order, with its audience flags.
  const std::vector<AdRequest>& requests() const { return requests_; }

  // Internals used by the ad units.
  void after(float seconds, std::function<void()> fn);
  AdRequest makeRequest(AdFormat f);
  // The next house ad for a request, or null (no fill) when none is child-safe.
  std::optional<HouseAd> pickHouseAd();
  // How a load of a format with this behaviour is answered: a house ad, or null with `err`
  // set (not started, a configured network failure counted in `loadsFailed`, no fill).
  std::optional<HouseAd> answerLoad(const FormatBehaviour& fb, int& loadsFailed, AdError& err);
  void beginShowing(FullScreenAd& ad);
  void bannerChanged();
  void frame(float dt) override;

 private:
  struct Pending {
    double due;
    long askedInFrame;  // answered in a later frame only, however short the delay
    unsigned long seq;
    std::function<void()> fn;
  };
  eng::Engine& engine_;
  MediationSettings settings_;
  SdkConfiguration config_;
  std::unique_ptr<AdPresenter> presenter_;
  bool initialised_ = false, starting_ = false;
  int startRequests_ = 0;
  FullScreenAd interstitial_{*this, AdFormat::Interstitial};
  FullScreenAd rewardedVideo_{*this, AdFormat::RewardedVideo};
  FullScreenAd rewardedInterstitial_{*this, AdFormat::RewardedInterstitial};
  FullScreenAd appOpen_{*this, AdFormat::AppOpen};
  std::vector<std::unique_ptr<BannerView>> banners_;
  const BannerView* shownBanner_ = nullptr;
  std::vector<Pending> pending_;
  unsigned long seq_ = 0;
  int lastBannerId_ = 0;
  std::vector<AdRequest> requests_;
  size_t nextHouseAd_ = 0;
  FullScreenAd* showing_ = nullptr;
  double showingSince_ = 0;
  bool closeShown_ = false;
  int lastCountdown_ = -1;
  void tickCountdown();
  void dropDestroyedBanners();
};

}  // namespace mediation
