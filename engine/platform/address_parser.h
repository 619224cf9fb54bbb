#pragma once
// The address parser of the fetcher in use: libcurl's natively (address_curl.cpp), the
// browser's URL reader in a page (address_browser.cpp). Gives the scheme and host of an
// absolute address, or returns why it is not one.
#include <string>

namespace eng {

// Null when `address` is absolute; `scheme` and `host` are then set (lower case, possibly empty).
const char* ParseAddress(const std::string& address, std::string& scheme, std::string& host);

}  // namespace eng
