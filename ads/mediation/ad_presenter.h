#pragma once
// What the player sees of an ad: the full-screen house-ad panel and the banner strip. The
// mediation layer decides when; a presenter only draws.
#include <memory>

#include "ads/mediation/ad_types.h"
#include "engine/core/math.h"

namespace mediation {

enum class BannerPosition { TopCenter, BottomCenter };

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // The panel opens with its countdown running and no close button.
  virtual void openFullScreen(const HouseAd& ad, AdFormat format) = 0;
  // Whole seconds left before the close button shows; 0 shows it.
  virtual void setCountdown(int secondsLeft) = 0;
  virtual void closeFullScreen() = 0;
  // `frame` is in the units of a reference-sized canvas on this screen (origin top-left).
  virtual void showBanner(const HouseAd& ad, BannerPosition position, eng::Rect frame) = 0;
  virtual void hideBanner() = 0;
};

// Draws with the engine's UI when it is installed, else writes what it would show to the log.
std::unique_ptr<AdPresenter> MakeDefaultPresenter();

}  // namespace mediation
