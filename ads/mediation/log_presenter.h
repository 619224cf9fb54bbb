#pragma once
// Writes what an ad would show to the log, for builds without the engine's UI.
#include "ads/mediation/ad_presenter.h"

namespace mediation {

class LogAdPresenter : public AdPresenter {
 public:
  void openFullScreen(const HouseAd& ad, AdFormat format) override;
  void setCountdown(int secondsLeft) override;
  void closeFullScreen() override;
  void showBanner(const HouseAd& ad, BannerPosition position, eng::Rect frame) override;
  void hideBanner() override;
};

}  // namespace mediation
