#pragma once
// Outbound addresses of the menu, built from the link settings. Anything that ends up in an
// address is checked first, so a bad setting or identifier never reaches the browser.
#include <optional>
#include <string>
#include <string_view>

namespace applinks {

// Setting keys of the three menu links.
inline constexpr const char* kPrivacyPageLink = "privacyPageLink";
inline constexpr const char* kRateGameLink = "rateGameLink";
inline constexpr const char* kMoreGamesLink = "moreGamesLink";
inline constexpr const char* kParentalGate = "parentalGate";

// An Android-style application identifier: two or more dot-separated parts, each a letter
// followed by letters, digits or underscores ("com.littlesteps.supermarket").
bool IsValidApplicationIdentifier(std::string_view id);

// An address we are willing to hand to the device: http, https or market scheme, a host or
// path, and no spaces, quotes, angle brackets, backslashes or control characters.
bool IsSafeAddress(std::string_view address);

// The store listing of the game: the rate link with the identifier appended. Empty (with an
// error line naming the problem) when either part is unusable.
std::optional<std::string> RateGameAddress(const std::string& rateGameLink, const std::string& applicationId);

// A link setting checked as an address; empty with an error line when missing or unsafe.
std::optional<std::string> LinkFromSettings(const char* key);

}  // namespace applinks
