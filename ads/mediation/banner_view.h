#pragma once
// A banner view: an adaptive-width strip at the top or bottom of the screen's safe area.
#include "ads/mediation/ad_event.h"
#include "ads/mediation/ad_presenter.h"
#include "ads/mediation/ad_types.h"

namespace mediation {

class MediationSdk;

enum class BannerSize { Adaptive };

class BannerView {
 public:
  BannerView(MediationSdk& sdk, int id, BannerSize size, BannerPosition position);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  AdEvent<> loaded;
  AdEvent<const AdError*> loadFailed;

  void load();
  // Shows the strip now if an ad is loaded, else as soon as one is.
  void show();
  void hide();
  // The view goes away; the layer frees it. Calls after this do nothing.
  void destroy();

  bool isLoaded() const { return hasAd_; }
  bool wantsVisible() const { return wantVisible_; }
  bool isVisible() const { return wantVisible_ && hasAd_ && !destroyed_; }
  bool destroyed() const { return destroyed_; }
  BannerPosition position() const { return position_; }
  // Where the strip stands on this screen: across the safe area, on its edge (the presenter
  // then keeps it clear of what the child must press).
  eng::Rect frame() const;
  int loadRequests() const { return loadRequests_; }
  int id() const { return id_; }
  const HouseAd& ad() const { return ad_; }

  void loadAnswered();

 private:
  MediationSdk& sdk_;
  int id_;
  BannerSize size_;
  BannerPosition position_;
  bool loading_ = false, hasAd_ = false, wantVisible_ = false, destroyed_ = false;
  int loadRequests_ = 0, loadsFailed_ = 0;
  HouseAd ad_;
};

}  // namespace mediation
