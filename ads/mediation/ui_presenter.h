#pragma once
// Draws the house ads with the engine's UI: a full-screen panel (picture, title, countdown,
// close button) and a banner strip. Both live among the kept objects, above every scene.
#include "ads/mediation/ad_presenter.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace mediation {

class UiAdPresenter : public AdPresenter {
 public:
  void openFullScreen(const HouseAd& ad, AdFormat format) override;
  void setCountdown(int secondsLeft) override;
  void closeFullScreen() override;
  void showBanner(const HouseAd& ad, BannerPosition position, eng::Rect frame) override;
  void hideBanner() override;

 private:
  eng::Ref<eng::SceneObject> panel_, banner_;
};

}  // namespace mediation
