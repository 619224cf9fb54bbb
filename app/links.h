#pragma once
// Outbound addresses of the menu, built from the link settings. Anything that ends up in an
// address is checked first, so a bad setting or identifier never reaches the browser.
#include <optional>
#include <string>

namespace applinks {

// Setting keys of the three menu links.
inline constexpr const char* kPrivacyPageLink = "privacyPageLink";
inline constexpr const char* kRateGameLink = "rateGameLink";
inline constexpr const char* kMoreGamesLink = "moreGamesLink";
inline constexpr const char* kParentalGate = "parentalGate";

// Identifiers and addresses are checked by eng::IsIdentifier and eng::IsAllowedAddress
// (engine/platform/address.h), the same check the device's opener and web requests use.

// The store listing of the game: the rate link with the identifier appended. Empty (with an
// error line naming the problem) when either part is unusable.
std::optional<std::string> RateGameAddress(const std::string& rateGameLink, const std::string& applicationId);

// A link setting checked as an address; empty with an error line when missing or unsafe.
std::optional<std::string> LinkFromSettings(const char* key);

}  // namespace applinks
