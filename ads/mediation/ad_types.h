#pragma once
// Plain types shared by the mediation layer: formats, errors, requests and house ads.
#include <string>

namespace mediation {

enum class AdFormat { Banner, Interstitial, RewardedVideo, RewardedInterstitial, AppOpen };
const char* FormatName(AdFormat f);
inline bool IsRewarded(AdFormat f) {
  return f == AdFormat::RewardedVideo || f == AdFormat::RewardedInterstitial;
}

struct AdError {
  int code = 0;
  std::string message;
  std::string text() const { return message + " (code " + std::to_string(code) + ")"; }
};
// The error text a log line shows; empty when there is no error object.
inline std::string ErrorText(const AdError* e) { return e ? e->text() : std::string(); }

// Flags every ad request carries. The game is for small children, so these are fixed for
// every request whatever anyone answers in a dialog.
struct AudienceFlags {
  bool childDirected = true;
  bool nonPersonalised = true;
  std::string maxAdContentRating = "G";
};

struct AdRequest {
  AdFormat format = AdFormat::Interstitial;
  AudienceFlags flags;
};

// One of the maker's own games, advertised in its own art.
struct HouseAd {
  std::string id;
  std::string title;
  std::string picture;  // file stem under assets/art/ads
  std::string color = "#ffcc33";
  std::string rating = "G";
  bool childSafe = true;
  bool servable() const { return childSafe && rating == "G"; }
};

}  // namespace mediation
