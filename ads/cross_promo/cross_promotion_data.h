#pragma once
// The cross-promotion data file: the games of the interstitial and of the banner.
#include <string>

#include "ads/cross_promo/banner_games_list.h"
#include "ads/cross_promo/interstitial_games_list.h"

struct CrossPromotionData {
  InterstitialGamesList interstitialGamesList;
  BannerGamesList bannerGamesList;
};

// Reads the data file's JSON text. The shape is checked strictly (a key of the wrong type, or
// text that is not JSON, makes the whole file bad: false with the reason); missing keys keep
// their defaults. Entries with a bad identifier or address are kept, so indices stay those of
// the file, and are left out later by PromotableEntry.
bool ParseCrossPromotionData(const std::string& text, CrossPromotionData& out, std::string& error);

// An entry worth showing: its identifier is safe for an address and a file name, and its
// picture for this orientation is an http(s) address. Otherwise the reason is given.
bool PromotableEntry(const std::string& storeID, const std::string& picture, std::string& reason);
