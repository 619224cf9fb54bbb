/*
 * Builds or reads an outbound address and returns it only after eng::IsAllowedAddress accepts it
 * for opening. On failure both functions log the reason and return nullopt, so a caller has only
 * the optional to test.
 */
#include "app/links.h"

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/platform/address.h"

namespace applinks {

std::optional<std::string> RateGameAddress(const std::string& rateGameLink,
                                           const std::string& applicationId) {
  // Tested before joining, so that a bad identifier is reported as such and not as a bad address.
  if (!eng::IsIdentifier(applicationId, eng::kApplicationIdentifierParts)) {
    eng::Log::Error("Rate link not opened: bad application identifier \"" + applicationId + "\"");
    return std::nullopt;
  }
  std::string address = rateGameLink + applicationId;
  // rateGameLink has no check of its own; it is judged here as part of the joined address.
  if (!eng::IsAllowedAddress(address, eng::AddressUse::Open)) {
    eng::Log::Error("Rate link not opened: bad address \"" + address + "\"");
    return std::nullopt;
  }
  return address;
}

std::optional<std::string> LinkFromSettings(const char* key) {
  std::string value = eng::Settings::GetString(key);
  if (value.empty()) {
    eng::Log::Error(std::string("Link setting ") + key + " is missing");
    return std::nullopt;
  }
  if (!eng::IsAllowedAddress(value, eng::AddressUse::Open)) {
    eng::Log::Error(std::string("Link setting ") + key + " is not a usable address: \"" + value + "\"");
    return std::nullopt;
  }
  return value;
}

}  // namespace applinks
