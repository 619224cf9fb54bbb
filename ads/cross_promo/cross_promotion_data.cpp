/*
 * Turns the data file's JSON text into a CrossPromotionData, all or nothing. Member checks the
 * types and Entries builds the lists for both kinds of ad; either throws Bad at the first fault,
 * and ParseCrossPromotionData turns that into its error text. PromotableEntry judges single
 * entries separately, once the file has been accepted.
 */
#include "ads/cross_promo/cross_promotion_data.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_limits.h"
#include "engine/platform/address.h"

namespace {
using nlohmann::json;

struct Bad {
  std::string why;
};

// An absent key and an explicit null both give a null pointer, which leaves the default in place.
// The pointer returned refers into obj and is valid only as long as obj is.
const json* Member(const json& obj, const char* key, json::value_t type, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return nullptr;
  // The JSON library stores a parsed non-negative number as unsigned, so a plain 10 would be
  // refused without the second test. 10.5 and "10" still fail.
  bool ok = it->type() == type || (type == json::value_t::number_integer && it->is_number_unsigned());
  if (!ok) throw Bad{where + key + " has the wrong type"};
  return &*it;
}

template <class Entry>
std::vector<Entry> Entries(const json& list, const std::string& where) {
  std::vector<Entry> out;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& e = list[i];
    // Gives the error its place, as in "bannerDataList[2].storeID has the wrong type".
    std::string at = where + "[" + std::to_string(i) + "].";
    if (!e.is_object()) throw Bad{at + " is not an object"};
    Entry d;
    if (const json* v = Member(e, "storeID", json::value_t::string, at)) d.storeID = v->get<std::string>();
    if (const json* v = Member(e, "portraitImagePath", json::value_t::string, at))
      d.portraitImagePath = v->get<std::string>();
    if (const json* v = Member(e, "landscapeImagePath", json::value_t::string, at))
      d.landscapeImagePath = v->get<std::string>();
    out.push_back(std::move(d));
  }
  return out;
}
}  // namespace

bool ParseCrossPromotionData(const std::string& text, CrossPromotionData& out, std::string& error) {
  json root;
  std::string why;
  if (!eng::ParseJsonWithin(text, eng::JsonLimits::Small(), false, root, why)) {
    error = "not JSON within the limits: " + why;
    return false;
  }
  try {
    if (!root.is_object()) throw Bad{"the root is not an object"};
    CrossPromotionData data;
    if (const json* g = Member(root, "interstitialGamesList", json::value_t::object, "")) {
      if (const json* l = Member(*g, "interstitialDataList", json::value_t::array, "interstitialGamesList."))
        data.interstitialGamesList.interstitialDataList =
            Entries<InterstitialData>(*l, "interstitialDataList");
    }
    if (const json* g = Member(root, "bannerGamesList", json::value_t::object, "")) {
      if (const json* t =
              Member(*g, "bannerRefreshTime", json::value_t::number_integer, "bannerGamesList.")) {
        // Checked as long long before narrowing: 4294967306 would typically become 10 as an int
        // and pass.
        long long s = t->get<long long>();
        if (s < 1 || s > 3600) throw Bad{"bannerRefreshTime out of range"};
        data.bannerGamesList.bannerRefreshTime = static_cast<int>(s);
      }
      if (const json* l = Member(*g, "bannerDataList", json::value_t::array, "bannerGamesList."))
        data.bannerGamesList.bannerDataList = Entries<BannerData>(*l, "bannerDataList");
    }
    // Reached only when everything was read, so a bad file leaves out untouched.
    out = std::move(data);
    return true;
  } catch (const Bad& b) {
    error = b.why;
    return false;
  }
}

// The identifier is checked first, so when both are bad the reason names only that. On success
// reason is not written.
bool PromotableEntry(const std::string& storeID, const std::string& picture, std::string& reason) {
  if (!eng::IsIdentifier(storeID, eng::kApplicationIdentifierParts)) {
    reason = "bad store identifier \"" + storeID + "\"";
    return false;
  }
  if (!eng::IsAllowedAddress(picture, eng::AddressUse::Fetch)) {
    reason = "bad picture address \"" + picture + "\"";
    return false;
  }
  return true;
}
