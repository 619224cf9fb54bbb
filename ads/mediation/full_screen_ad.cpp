/*
 * Drives one ad unit through Idle, Loading, Loaded, Opening and Showing. Requests and their
 * answers are split by the SDK's queue, so callers learn the outcome from events in a later frame.
 * A failed load, a spent ad and a closed ad all lead back to Idle, where load() is accepted again.
 */
#include "ads/mediation/full_screen_ad.h"

#include <algorithm>

#include "ads/mediation/mediation_sdk.h"
#include "engine/core/back_off.h"

namespace mediation {

void FullScreenAd::load() {
  if (state_ != State::Idle) return;
  state_ = State::Loading;
  ++loadRequests_;
  sdk_.makeRequest(format_);
  sdk_.after(sdk_.settings().behaviour(format_).loadDelay, [this] { loadAnswered(); });
}

void FullScreenAd::loadAnswered() {
  const FormatBehaviour& fb = sdk_.settings().behaviour(format_);
  AdError err;
  std::optional<HouseAd> ad = sdk_.answerLoad(fb, loadsFailed_, err);
  if (ad) {
    ad_ = *ad;
    state_ = State::Loaded;
    retriesInARow_ = 0;
    loaded.emit();
    return;
  }
  state_ = State::Idle;
  loadFailed.emit(&err);
  // A loadFailed handler may have called load() itself; the state is then Loading and no second
  // retry is queued.
  if (autoRetry_ && state_ == State::Idle) {
    // A retry delay of 0 in the settings must still back off.
    float first = std::max(sdk_.settings().retryDelay, kMinRetryDelay);
    float delay = eng::BackOffDelay(retriesInARow_, first, 64);
    ++retriesInARow_;
    sdk_.after(delay, [this] { load(); });
  }
}

void FullScreenAd::show() {
  if (state_ != State::Loaded || sdk_.showingAd()) {
    // One placement at a time, and nothing to show without a loaded ad.
    AdError err{-23, state_ != State::Loaded ? "Ad is not ready" : "Another ad is showing"};
    sdk_.after(0, [this, err] { openFailed.emit(&err); });
    return;
  }
  state_ = State::Opening;
  sdk_.after(sdk_.settings().showDelay, [this] { openAnswered(); });
}

void FullScreenAd::openAnswered() {
  const FormatBehaviour& fb = sdk_.settings().behaviour(format_);
  bool busy = sdk_.showingAd() != nullptr;  // another unit opened meanwhile
  // showFailures = 2 fails the first two opens and a negative value fails every one; a busy screen
  // does not use up the count.
  if (busy || fb.showFailures < 0 || showsFailed_ < fb.showFailures) {
    if (!busy) ++showsFailed_;
    state_ = State::Idle;  // the ad is spent
    AdError err{-5601, busy ? "Another ad is showing" : "Ad failed to display"};
    openFailed.emit(&err);
    return;
  }
  state_ = State::Showing;
  sdk_.beginShowing(*this);
  opened.emit();
}

void FullScreenAd::finishShowing() {
  // Idle comes first so that a closed handler can call load() straight away.
  state_ = State::Idle;
  closed.emit();
}

}  // namespace mediation
