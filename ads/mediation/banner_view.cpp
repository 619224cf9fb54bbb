/*
 * Tracks one banner's load and visibility, while the SDK object decides which strip is drawn. A
 * load queues a delayed answer, which stores an ad or reports an error. Changes that can affect
 * visibility go through bannerChanged(), which rereads isVisible().
 */
#include "ads/mediation/banner_view.h"

#include <algorithm>

#include "ads/mediation/mediation_sdk.h"
#include "engine/core/run_options.h"

namespace mediation {

BannerView::BannerView(MediationSdk& sdk, int id, BannerSize size, BannerPosition position)
    : sdk_(sdk), id_(id), size_(size), position_(position) {}

eng::Rect BannerView::frame() const {
  // Adaptive: as wide as the screen, about an eighth of the width high, within 50..90 px.
  float w = static_cast<float>(eng::kReferenceWidth);
  // At the 1280-wide reference, 1280 / 8 = 160 is clamped to 90, so a bottom strip starts at y =
  // 720 - 90 = 630.
  float h = size_ == BannerSize::Adaptive ? std::clamp(w / 8.0f, 50.0f, 90.0f) : 50.0f;
  float y = position_ == BannerPosition::TopCenter ? 0.0f : static_cast<float>(eng::kReferenceHeight) - h;
  return {0.0f, y, w, h};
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
