#pragma once
// Decimal numbers as the game's labels show them, without the locale: "100", "87.5", "0.1".
#include <string>
#include <string_view>

namespace eng {

// The shortest text that reads back as exactly `value`, as std::to_chars writes it: "100",
// "87.5", "1e+06", "1e-07".
std::string ShortestText(float value);

// The whole of `text` as a decimal number: an optional '-', digits, an optional fraction and
// exponent. False (and `value` untouched) for anything else: spaces, '+', hex, an empty text.
bool ParseFloat(std::string_view text, float& value);

}  // namespace eng
