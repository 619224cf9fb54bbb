#pragma once
// A full-screen ad unit (interstitial, rewarded video, rewarded interstitial, app-open): load,
// is-loaded, show, and the events of its life. Events come from the mediation layer's frame
// step, after the simulated network delay.
#include "ads/mediation/ad_event.h"
#include "ads/mediation/ad_types.h"

namespace mediation {

class MediationSdk;

class FullScreenAd {
 public:
  FullScreenAd(MediationSdk& sdk, AdFormat format) : sdk_(sdk), format_(format) {}
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdEvent<> loaded;
  AdEvent<const AdError*> loadFailed;
  AdEvent<> opened;
  AdEvent<const AdError*> openFailed;
  AdEvent<> closed;
  AdEvent<> earned;  // rewarded formats only

  // Asks for one ad; ignored while one is loading, loaded or showing.
  void load();
  bool isLoaded() const { return state_ == State::Loaded; }
  bool isShowing() const { return state_ == State::Showing; }
  void show();
  // Retries failed loads by itself, after a delay that doubles each time (rewarded video).
  void setAutoRetry(bool on) { autoRetry_ = on; }
  bool autoRetry() const { return autoRetry_; }

  AdFormat format() const { return format_; }
  int loadRequests() const { return loadRequests_; }
  const HouseAd& ad() const { return ad_; }

  // Used by the layer.
  void finishShowing();

 private:
  enum class State { Idle, Loading, Loaded, Opening, Showing };
  MediationSdk& sdk_;
  AdFormat format_;
  State state_ = State::Idle;
  bool autoRetry_ = false;
  int loadRequests_ = 0;
  int loadsFailed_ = 0;
  int showsFailed_ = 0;
  int retriesInARow_ = 0;
  HouseAd ad_;
  void loadAnswered();
  void openAnswered();
};

}  // namespace mediation
