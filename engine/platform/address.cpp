/*
 * Judges whether a text may pass on as an address or as a dotted identifier, and accepts or
 * refuses it without rewriting it. An address meets plain byte checks first, then libcurl's URL
 * parser, then checks on the scheme and host that the parser found; the first failure ends the
 * test with its reason. The parser comes from the table Curl() returns, so an address that reaches
 * that step is refused when libcurl is absent. Identifiers are checked by hand and need no
 * library.
 */
#include "engine/platform/address.h"

#include <cctype>
#include <memory>

#include "engine/platform/curl_library.h"

namespace eng {
namespace {

// Takes an unsigned char because std::isalnum is undefined for negative values, which a plain char
// holding a non-ASCII byte can be.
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

// Neither deleter tests Curl() for null: a handle or a text to free can exist only after Curl()
// returned a table.
struct UrlFree {
  void operator()(CURLU* u) const { Curl()->url_cleanup(u); }
};
struct TextFree {
  void operator()(char* t) const { Curl()->free(t); }
};
using Part = std::unique_ptr<char, TextFree>;

// A missing part and any other failure both come back as null. The text curl allocated belongs to
// the returned Part.
Part Get(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (Curl()->url_get(url, which, &text, 0) != CURLUE_OK) return nullptr;
  return Part(text);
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
  // curl's own parser, so this says yes only to what the fetch itself will read the same way.
  const CurlLibrary* curl = Curl();
  if (!curl) return Refuse(why, "no libcurl to read the address");
  std::unique_ptr<CURLU, UrlFree> url(curl->url());
  if (!url) return Refuse(why, "out of memory");
  // curl reads up to a zero byte, which a string_view need not have. A zero inside the address was
  // already refused by the character check, so curl sees the whole text.
  const std::string text(address);
  // No default scheme and no guessing: "www.example.com" is not an address here.
  if (curl->url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return Refuse(why, "not an absolute address");
  Part scheme = Get(url.get(), CURLUPART_SCHEME);
  std::string_view s = scheme ? scheme.get() : "";
  bool schemeOk = s == "http" || s == "https" || (use == AddressUse::Open && s == "market");
  if (!schemeOk)
    return Refuse(
        why, use == AddressUse::Open ? "scheme is not http, https or market" : "scheme is not http or https");
  // The parser takes "https:///x" as host "x"; an address must spell its host out.
  size_t afterScheme = s.size() + 3;
  if (address.size() <= afterScheme || address.substr(s.size(), 3) != "://" || address[afterScheme] == '/')
    return Refuse(why, "no host");
  Part host = Get(url.get(), CURLUPART_HOST);
  if (!host || !*host.get()) return Refuse(why, "no host");
  if (host.get()[0] == '-') return Refuse(why, "host begins with '-'");
  return true;
}

// Walks from dot to dot: "com.shop" gives "com", then "shop" from position 4, so 2 parts. A
// leading, trailing or doubled dot leaves an empty part and is refused.
bool IsIdentifier(std::string_view id, int minParts) {
  if (id.empty() || id.size() > 255) return false;
  int parts = 0;
  size_t start = 0;
  while (true) {
    size_t dot = id.find('.', start);
    std::string_view part =
        id.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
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
