/*
 * Builds the simulated ad service's settings from JSON. FromGameSettings picks a path, FromFile
 * reads it within a size limit, and FromJsonText parses the text, so each one ends in the next.
 * Values are written over the defaults of a fresh object, and any exception on the way discards
 * that object. A caller therefore gets the file's values as a whole or plain defaults, never a mix
 * of half-read ones.
 */
#include "ads/mediation/mediation_settings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/json_limits.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"

namespace mediation {
namespace {
using nlohmann::json;

// Thrown by the helpers below and caught in FromJsonText as a std::exception, together with
// whatever the JSON library itself throws.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A key of the file: missing keeps the default; a wrong type or a number out of range refuses
// the whole file, naming the key.
void Take(const json& j, const char* key, bool& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_boolean()) throw Bad(std::string("\"") + key + "\" must be true or false");
  out = it->get<bool>();
}
void Take(const json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_string()) throw Bad(std::string("\"") + key + "\" must be a text");
  out = it->get<std::string>();
}
void Take(const json& j, const char* key, int& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // The range is tested on the double before the int is read, so a huge value is refused instead
  // of being cut down to fit. A number written as 3.0 is refused too, as it is not an integer. The
  // lower bound of -1 is there because the failure counts use -1 for "all of them".
  if (!it->is_number_integer() || it->get<double>() < -1 || it->get<double>() > 1e6)
    throw Bad(std::string("\"") + key + "\" must be a whole number from -1 to 1000000");
  out = it->get<int>();
}
// Delays in seconds, at most a day either way (negative ones count as 0 where they are used).
void Take(const json& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // Whole numbers pass as well as fractions. The negated <= would also refuse a NaN, which a plain
  // > test would let through.
  if (!it->is_number() || !(std::abs(it->get<double>()) <= 86400))
    throw Bad(std::string("\"") + key + "\" must be a number of seconds, at most 86400");
  out = static_cast<float>(it->get<double>());
}

// A partial object changes only what it names: {"loadFailures": 2} keeps fill true and loadDelay
// 1.0.
void ReadFormat(const json& j, const char* key, FormatBehaviour& f) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_object()) throw Bad(std::string("\"") + key + "\" is not an object");
  Take(*it, "fill", f.fill);
  Take(*it, "loadDelay", f.loadDelay);
  Take(*it, "loadFailures", f.loadFailures);
  Take(*it, "showFailures", f.showFailures);
}
}  // namespace

FormatBehaviour& MediationSettings::behaviour(AdFormat f) {
  switch (f) {
    case AdFormat::Banner:
      return banner;
    case AdFormat::Interstitial:
      return interstitial;
    case AdFormat::RewardedVideo:
      return rewardedVideo;
    case AdFormat::RewardedInterstitial:
      return rewardedInterstitial;
    case AdFormat::AppOpen:
      return appOpen;
  }
  // Reached only by a value that no case names; a reference must still be returned.
  return interstitial;
}

const FormatBehaviour& MediationSettings::behaviour(AdFormat f) const {
  // Shares one switch between both overloads. This holds only while the non-const one merely
  // selects a member and writes nothing.
  return const_cast<MediationSettings*>(this)->behaviour(f);
}

MediationSettings MediationSettings::FromJsonText(const std::string& text, const std::string& what) {
  MediationSettings s;
  try {
    json j;
    std::string error;
    // A parse failure is turned into an exception so that it takes the same path to the defaults
    // as a bad key.
    if (!eng::ParseJsonWithin(text, eng::JsonLimits::Small(), true, j, error)) throw Bad(error);
    if (!j.is_object()) throw Bad("not an object");
    Take(j, "startDelay", s.startDelay);
    Take(j, "startFails", s.startFails);
    Take(j, "startError", s.startError);
    Take(j, "showDelay", s.showDelay);
    Take(j, "closeButtonDelay", s.closeButtonDelay);
    Take(j, "retryDelay", s.retryDelay);
    if (auto f = j.find("formats"); f != j.end()) {
      if (!f->is_object()) throw Bad("\"formats\" is not an object");
      ReadFormat(*f, "banner", s.banner);
      ReadFormat(*f, "interstitial", s.interstitial);
      ReadFormat(*f, "rewardedVideo", s.rewardedVideo);
      ReadFormat(*f, "rewardedInterstitial", s.rewardedInterstitial);
      ReadFormat(*f, "appOpen", s.appOpen);
    }
    if (auto h = j.find("houseAds"); h != j.end()) {
      // A text or a number here would read as one blank ad.
      if (!h->is_array()) throw Bad("\"houseAds\" must be a list of house ads");
      for (const json& e : *h) {
        if (!e.is_object()) throw Bad("\"houseAds\" lists objects, one a house ad");
        // A new object for each entry, so a key left out gets HouseAd's own default and not the
        // previous entry's value.
        HouseAd ad;
        Take(e, "id", ad.id);
        Take(e, "title", ad.title);
        Take(e, "picture", ad.picture);
        Take(e, "color", ad.color);
        Take(e, "rating", ad.rating);
        Take(e, "childSafe", ad.childSafe);
        s.houseAds.push_back(std::move(ad));
      }
    }
  } catch (const std::exception& e) {
    eng::Log::Error("Mediation settings " + what + " are damaged, using defaults: " + e.what());
    // `s` may be partly filled here, so a new object is returned. If startDelay 2 was read before
    // a bad showDelay, the caller still sees startDelay 0.5.
    return MediationSettings{};
  }
  // Unlike the range errors above, this one keeps the rest of the file: 8 becomes 5 and -1 becomes
  // 0.
  if (s.closeButtonDelay > kMaxCloseDelay || s.closeButtonDelay < 0) {
    eng::Log::Error("Mediation settings " + what + ": closeButtonDelay must be 0 to 5 s, clamped");
    s.closeButtonDelay = std::clamp(s.closeButtonDelay, 0.0f, kMaxCloseDelay);
  }
  return s;
}

MediationSettings MediationSettings::FromFile(const std::string& path) {
  std::string text;
  std::string why;
  if (!eng::Paths::ReadFile(path, text, eng::JsonLimits::Small().maxBytes, &why)) {
    eng::Log::Error("Cannot read mediation settings " + path + " (" + why + "), using defaults");
    return MediationSettings{};
  }
  return FromJsonText(text, path);
}

MediationSettings MediationSettings::FromGameSettings() {
  std::string rel = eng::Settings::GetString("adsMediationSettings", "ads/mediation.json");
  std::string path = eng::Paths::FindAsset(rel);
  // When no asset is found, the relative name itself is tried, so a failed read is logged with the
  // name that was configured.
  return FromFile(path.empty() ? rel : path);
}

}  // namespace mediation
