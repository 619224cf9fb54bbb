#include "app/links.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace applinks {

bool IsValidApplicationIdentifier(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  int parts = 0;
  size_t start = 0;
  while (start <= id.size()) {
    size_t dot = id.find('.', start);
    std::string_view part = id.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0]))) return false;
    for (char c : part)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts >= 2;
}

bool IsSafeAddress(std::string_view a) {
  std::string_view rest;
  for (std::string_view scheme : {"https://", "http://", "market://"})
    if (a.substr(0, scheme.size()) == scheme) rest = a.substr(scheme.size());
  if (rest.empty()) return false;
  if (rest[0] == '/' || rest[0] == '-') return false;  // no empty host, nothing that reads as an option
  for (char ch : rest) {
    auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7f || ch == '"' || ch == '\'' || ch == '<' || ch == '>' || ch == '\\' || ch == '`')
      return false;
  }
  return true;
}

std::optional<std::string> RateGameAddress(const std::string& rateGameLink, const std::string& applicationId) {
  if (!IsValidApplicationIdentifier(applicationId)) {
    eng::Log::Error("Rate link not opened: bad application identifier \"" + applicationId + "\"");
    return std::nullopt;
  }
  std::string address = rateGameLink + applicationId;
  if (!IsSafeAddress(address)) {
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
  if (!IsSafeAddress(value)) {
    eng::Log::Error(std::string("Link setting ") + key + " is not a usable address: \"" + value + "\"");
    return std::nullopt;
  }
  return value;
}

}  // namespace applinks
