#include "ads/mediation/banner_view.h"

#include <algorithm>

#include "ads/mediation/mediation_sdk.h"
#include "engine/core/run_options.h"
#include "engine/render/screen.h"

namespace mediation {

BannerView::BannerView(MediationSdk& sdk, int id, BannerSize size, BannerPosition position)
    : sdk_(sdk), id_(id), size_(size), position_(position) {}

eng::Rect BannerView::frame() const {
  // In the units of a canvas laid out for the reference size on this screen (the reference fits
  // whole), origin top-left: as wide as the safe area, about an eighth of that high within
  // 50..90, on the safe area's top or bottom edge.
  const float sw = static_cast<float>(eng::Screen::width()), sh = static_cast<float>(eng::Screen::height());
  const float scale =
      std::min(sw / static_cast<float>(eng::kReferenceWidth), sh / static_cast<float>(eng::kReferenceHeight));
  const eng::Rect safe = eng::Screen::safeArea();  // pixels, origin lower-left
  const float w = safe.w / scale;
  const float h = size_ == BannerSize::Adaptive ? std::clamp(w / 8.0f, 50.0f, 90.0f) : 50.0f;
  const float y =
      position_ == BannerPosition::TopCenter ? (sh - safe.y - safe.h) / scale : (sh - safe.y) / scale - h;
  return {safe.x / scale, y, w, h};
}

void BannerView::load() {
  if (destroyed_ || loading_) return;
  loading_ = true;
  ++loadRequests_;
  sdk_.makeRequest(AdFormat::Banner);
  MediationSdk& sdk = sdk_;
  int id = id_;
  // Captures the id, not this: the view may be destroyed and freed before the answer is due, and
  // the lookup then gives null.
  sdk_.after(sdk_.settings().banner.loadDelay, [&sdk, id] {
    if (BannerView* b = sdk.bannerById(id)) b->loadAnswered();
  });
}

void BannerView::loadAnswered() {
  loading_ = false;
  const FormatBehaviour& fb = sdk_.settings().banner;
  AdError err;
  std::optional<HouseAd> ad = sdk_.answerLoad(fb, loadsFailed_, err);
  if (!ad) {
    loadFailed.emit(&err);
    return;
  }
  ad_ = *ad;
  hasAd_ = true;
  sdk_.bannerChanged();
  loaded.emit();
}

void BannerView::show() {
  if (destroyed_) return;
  wantVisible_ = true;
  sdk_.bannerChanged();
}

void BannerView::hide() {
  if (destroyed_) return;
  wantVisible_ = false;
  sdk_.bannerChanged();
}

void BannerView::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  sdk_.bannerChanged();
}

}  // namespace mediation
