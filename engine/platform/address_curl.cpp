/*
 * Reads the scheme and host of an absolute address with libcurl's URL functions, called through
 * the table Curl() returns. ParseAddress tests that table for null first, because Get and both
 * deleters use it unchecked.
 */
#include <memory>

#include "engine/platform/address_parser.h"
#include "engine/platform/curl_library.h"

namespace eng {
namespace {

struct UrlFree {
  void operator()(CURLU* u) const { Curl()->url_cleanup(u); }
};
struct TextFree {
  void operator()(char* t) const { Curl()->free(t); }
};
using Part = std::unique_ptr<char, TextFree>;

std::string Get(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (Curl()->url_get(url, which, &text, 0) != CURLUE_OK) return {};
  // libcurl allocated the text, so its own free must release it; the return value is copied before
  // that happens.
  Part owned(text);
  return text ? text : "";
}

}  // namespace

const char* ParseAddress(const std::string& address, std::string& scheme, std::string& host) {
  const CurlLibrary* curl = Curl();
  if (!curl) return "no libcurl to read the address";
  std::unique_ptr<CURLU, UrlFree> url(curl->url());
  if (!url) return "out of memory";
  // No default scheme and no guessing: "www.example.com" is not an address here.
  if (curl->url_set(url.get(), CURLUPART_URL, address.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return "not an absolute address";
  // A part that cannot be read becomes an empty string, not an error.
  scheme = Get(url.get(), CURLUPART_SCHEME);
  host = Get(url.get(), CURLUPART_HOST);
  return nullptr;
}

}  // namespace eng
