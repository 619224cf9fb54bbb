#include <emscripten.h>

#include "engine/platform/address_parser.h"

namespace eng {
namespace {

// The page's own URL reader: what it accepts is what the page's fetch and window.open take.
// Returns 0 for a text that is not an absolute address.
EM_JS(int, ReadUrl, (const char* text, char* scheme, int schemeSize, char* host, int hostSize), {
  let url;
  try {
    url = new URL(UTF8ToString(text));
  } catch (e) {
    return 0;
  }
  stringToUTF8(url.protocol.slice(0, -1), scheme, schemeSize);
  stringToUTF8(url.hostname, host, hostSize);
  return 1;
});

}  // namespace

const char* ParseAddress(const std::string& address, std::string& scheme, std::string& host) {
  char s[64] = {}, h[4096] = {};  // an address is at most 4096 characters (address.cpp)
  if (!ReadUrl(address.c_str(), s, sizeof s, h, sizeof h)) return "not an absolute address";
  scheme = s;
  host = h;
  return nullptr;
}

}  // namespace eng
