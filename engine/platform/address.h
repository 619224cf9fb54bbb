#pragma once
// The one check for addresses and identifiers that come from settings or outside data before
// they reach the browser, the store app, a web request, a file name or another address.
#include <string>
#include <string_view>

namespace eng {

enum class AddressUse {
  Open,   // handed to the browser or store app: http, https or market
  Fetch,  // fetched by a web request: http or https
};

// True for an absolute address that libcurl's URL parser accepts, whose scheme suits the use,
// with a host that does not begin with '-' (an opener would read an option), at most 4096
// characters of the URL character set (no spaces, quotes, angle brackets, backslashes,
// braces, control or non-ASCII characters). `why` (when given) says what was wrong.
bool IsAllowedAddress(std::string_view address, AddressUse use, std::string* why = nullptr);

// Dot-separated parts, each a letter followed by letters, digits or underscores, at most 255
// characters, at least `minParts` parts: "Pellowin" (an account, 1 part) or
// "com.littlesteps.supermarket" (an application identifier, 2 parts). Nothing that could
// climb out of a folder or add to a query passes.
bool IsIdentifier(std::string_view id, int minParts = 1);
inline constexpr int kApplicationIdentifierParts = 2;

}  // namespace eng
