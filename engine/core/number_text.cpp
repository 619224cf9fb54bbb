#include "engine/core/number_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {
bool ReadsBack(const char* text, float value) { return std::strtof(text, nullptr) == value; }
}  // namespace

std::string ShortestText(float value) {
  char buf[64];
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
  float size = std::fabs(value);
  // Plain digits for what a counter or an age shows; nine digits always read back a float.
  if (size == 0 || (size >= 1e-4f && size < 1e7f)) {
    for (int digits = 0; digits <= 9; ++digits) {
      std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(value));
      if (ReadsBack(buf, value)) return buf;
    }
  }
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (ReadsBack(buf, value)) return buf;
  }
  return buf;
}

bool ParseFloat(std::string_view text, float& value) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  // strtof would also take spaces, '+', "0x..", "inf" and "nan": none is a number on a label.
  if (i >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'))
    return false;
  if (text.size() > i + 1 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) return false;
  std::string copy(text);
  char* end = nullptr;
  errno = 0;
  float v = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  value = v;
  return true;
}

}  // namespace eng
