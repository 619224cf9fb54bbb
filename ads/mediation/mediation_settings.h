#pragma once
// How the stand-in mediation service behaves: fill, failures and network delays per format,
// start-up failure, and the house ads it may serve. Read from assets/ads/mediation.json (or
// the file named by the setting "adsMediationSettings"), so tests can drive every event path.
#include <string>
#include <vector>

#include "ads/mediation/ad_types.h"

namespace mediation {

struct FormatBehaviour {
  bool fill = true;        // false: every load answers "No fill"
  float loadDelay = 1.0f;  // simulated network time of a load, seconds
  int loadFailures = 0;    // the first n loads fail with a network error; -1: all of them
  int showFailures = 0;    // the first n shows fail to open; -1: all of them
};

struct MediationSettings {
  float startDelay = 0.5f;
  bool startFails = false;
  std::string startError = "Network unreachable";
  float showDelay = 0.2f;         // from show to the opened event
  float closeButtonDelay = 3.0f;  // countdown before the close button shows; never above 5 s
  float retryDelay = 2.0f;        // first automatic retry of a rewarded video; doubles each time
  FormatBehaviour banner, interstitial, rewardedVideo, rewardedInterstitial, appOpen;
  std::vector<HouseAd> houseAds;

  FormatBehaviour& behaviour(AdFormat f);
  const FormatBehaviour& behaviour(AdFormat f) const;

  // Missing keys keep their defaults; a damaged file is logged and gives the defaults.
  static MediationSettings FromFile(const std::string& path);
  static MediationSettings FromJsonText(const std::string& text, const std::string& what);
  // The file the setting "adsMediationSettings" names under the asset folders.
  static MediationSettings FromGameSettings();
};

constexpr float kMaxCloseDelay = 5.0f;  // store rule for children's apps
constexpr float kMinRetryDelay = 0.5f;  // the first automatic retry waits at least this long

}  // namespace mediation
