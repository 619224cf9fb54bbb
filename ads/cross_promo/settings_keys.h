#pragma once
// The cross-promotion's settings (assets/settings.json).
// The data file's address; empty: the manager stays dormant.
inline constexpr const char* kCrossPromotionDataLink = "crossPromotionDataLink";
// The account folder under <data folder>/CrossPromotionData/ (letters, digits, '.', '_').
inline constexpr const char* kCrossPromotionAccount = "crossPromotionAccount";
inline constexpr const char* kCrossPromotionAccountDefault = "Pellowin";
