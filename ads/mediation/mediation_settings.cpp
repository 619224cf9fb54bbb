#include "ads/mediation/mediation_settings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"

namespace mediation {
namespace {
using nlohmann::json;

template <class T>
void Take(const json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  out = it->get<T>();  // a wrong type throws and the whole file is refused
}

void ReadFormat(const json& j, const char* key, FormatBehaviour& f) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_object()) throw std::runtime_error(std::string("\"") + key + "\" is not an object");
  Take(*it, "fill", f.fill);
  Take(*it, "loadDelay", f.loadDelay);
  Take(*it, "loadFailures", f.loadFailures);
  Take(*it, "showFailures", f.showFailures);
}
}  // namespace

FormatBehaviour& MediationSettings::behaviour(AdFormat f) {
  switch (f) {
    case AdFormat::Banner: return banner;
    case AdFormat::Interstitial: return interstitial;
    case AdFormat::RewardedVideo: return rewardedVideo;
    case AdFormat::RewardedInterstitial: return rewardedInterstitial;
    case AdFormat::AppOpen: return appOpen;
  }
  return interstitial;
}

const FormatBehaviour& MediationSettings::behaviour(AdFormat f) const {
  return const_cast<MediationSettings*>(this)->behaviour(f);
}

MediationSettings MediationSettings::FromJsonText(const std::string& text, const std::string& what) {
  MediationSettings s;
  try {
    json j = json::parse(text, nullptr, true, true);
    if (!j.is_object()) throw std::runtime_error("not an object");
    Take(j, "startDelay", s.startDelay);
    Take(j, "startFails", s.startFails);
    Take(j, "startError", s.startError);
    Take(j, "showDelay", s.showDelay);
    Take(j, "closeButtonDelay", s.closeButtonDelay);
    Take(j, "retryDelay", s.retryDelay);
    if (auto f = j.find("formats"); f != j.end()) {
      if (!f->is_object()) throw std::runtime_error("\"formats\" is not an object");
      ReadFormat(*f, "banner", s.banner);
      ReadFormat(*f, "interstitial", s.interstitial);
      ReadFormat(*f, "rewardedVideo", s.rewardedVideo);
      ReadFormat(*f, "rewardedInterstitial", s.rewardedInterstitial);
      ReadFormat(*f, "appOpen", s.appOpen);
    }
    if (auto h = j.find("houseAds"); h != j.end()) {
      for (const json& e : *h) {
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
    return MediationSettings{};
  }
  if (s.closeButtonDelay > kMaxCloseDelay || s.closeButtonDelay < 0) {
    eng::Log::Error("Mediation settings " + what + ": closeButtonDelay must be 0 to 5 s, clamped");
    s.closeButtonDelay = std::clamp(s.closeButtonDelay, 0.0f, kMaxCloseDelay);
  }
  return s;
}

MediationSettings MediationSettings::FromFile(const std::string& path) {
  std::string text;
  if (!eng::Paths::ReadFile(path, text)) {
    eng::Log::Error("Cannot read mediation settings " + path + ", using defaults");
    return MediationSettings{};
  }
  return FromJsonText(text, path);
}

MediationSettings MediationSettings::FromGameSettings() {
  std::string rel = eng::Settings::GetString("adsMediationSettings", "ads/mediation.json");
  std::string path = eng::Paths::FindAsset(rel);
  return FromFile(path.empty() ? rel : path);
}

}  // namespace mediation
