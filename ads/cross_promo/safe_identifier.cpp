/*
 * Accepts 1 to 200 characters from a fixed ASCII set: "a.b_1" passes, while ".a", "a..b" and "a-b"
 * fail.
 */
#include "ads/cross_promo/safe_identifier.h"

#include <algorithm>

bool IsSafeIdentifier(const std::string& id) {
  if (id.empty() || id.size() > 200 || id.front() == '.' || id.find("..") != std::string::npos) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
  });
}
