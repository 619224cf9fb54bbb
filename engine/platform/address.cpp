/*
 * Decides whether a text may be used as an address or an identifier. An address first passes cheap
 * checks on length and characters, then ParseAddress splits it into scheme and host, and the
 * remaining checks look at those two and at how the raw text spells them. Identifiers are scanned
 * by hand, part by part, without the parser. Both stop at the first failure, but only the address
 * check can give a reason.
 */
#include "engine/platform/address.h"

#include <cctype>

#include "engine/platform/address_parser.h"

namespace eng {
namespace {

bool UrlCharacter(unsigned char c) {
  if (std::isalnum(c)) return true;
  switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':  // unreserved
    case ':':
    case '/':
    case '?':
    case '#':
    case '[':
    case ']':
    case '@':  // gen-delims
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':  // sub-delims
    case '%':
      return true;
    default:
      return false;
  }
}

bool Refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

}  // namespace

bool IsAllowedAddress(std::string_view address, AddressUse use, std::string* why) {
  if (address.empty()) return Refuse(why, "empty address");
  if (address.size() > 4096) return Refuse(why, "address too long");
  if (address[0] == '-') return Refuse(why, "address begins with '-'");
  for (char ch : address)
    if (!UrlCharacter(static_cast<unsigned char>(ch)))
      return Refuse(why, "character not allowed in an address");
  // The fetcher's own parser (libcurl's, the browser's), so this says yes only to what the
  // fetch itself will read the same way.
  std::string s, host;
  if (const char* failed = ParseAddress(std::string(address), s, host)) return Refuse(why, failed);
  bool schemeOk = s == "http" || s == "https" || (use == AddressUse::Open && s == "market");
  if (!schemeOk)
    return Refuse(
        why, use == AddressUse::Open ? "scheme is not http, https or market" : "scheme is not http or https");
  // The parser takes "https:///x" as host "x"; an address must spell its host out.
  size_t afterScheme = s.size() + 3;
  if (address.size() <= afterScheme || address.substr(s.size(), 3) != "://" || address[afterScheme] == '/')
    return Refuse(why, "no host");
  if (host.empty()) return Refuse(why, "no host");
  if (host[0] == '-') return Refuse(why, "host begins with '-'");
  return true;
}

bool IsIdentifier(std::string_view id, int minParts) {
  if (id.empty() || id.size() > 255) return false;
  int parts = 0;
  size_t start = 0;
  while (true) {
    size_t dot = id.find('.', start);
    std::string_view part =
        id.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // An empty part fails here, so "a..b", ".a" and "a." are refused. After a trailing dot, start
    // equals id.size(), where substr still gives an empty view instead of throwing.
    if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0]))) return false;
    for (char c : part)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts >= minParts;
}

}  // namespace eng
