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
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
  // As std::to_chars does: the fewest digits that read back, in plain or exponent form,
  // whichever is shorter (plain on a tie).
  char buf[80];
  std::string plain, exponent;
  for (int digits = 0; digits <= 50 && plain.empty(); ++digits) {
    std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(value));
    if (ReadsBack(buf, value)) plain = buf;
  }
  for (int digits = 0; digits <= 9 && exponent.empty(); ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits, static_cast<double>(value));
    if (ReadsBack(buf, value)) exponent = buf;
  }
  if (plain.empty() || exponent.size() < plain.size()) return exponent;
  return plain;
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
