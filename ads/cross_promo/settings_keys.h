#pragma once
// The cross-promotion's settings (assets/settings.json).
// On: the data load starts at launch and the ad facade takes the interstitial and the banner
// from the maker's own games (rewarded and app-open ads stay with the mediation provider).
inline constexpr const char* kCrossPromotionSetting = "crossPromotion";
// The data file's address; empty: the manager stays dormant.
inline constexpr const char* kCrossPromotionDataLink = "crossPromotionDataLink";
// The account folder under <data folder>/CrossPromotionData/ (letters, digits, '.', '_').
inline constexpr const char* kCrossPromotionAccount = "crossPromotionAccount";
inline constexpr const char* kCrossPromotionAccountDefault = "Pellowin";
