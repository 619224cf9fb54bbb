#pragma once
// Size and nesting limits for every JSON text the game reads (settings, preferences, scenes,
// ad settings, downloaded data). Checked on the raw text before parsing: a value nested
// 200,000 deep would otherwise overflow the stack when it is copied, compared or printed.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

struct JsonLimits {
  size_t maxBytes = 1u << 20;
  int maxDepth = 32;  // arrays and objects inside each other
  // Small files of keys and values: settings, preferences, ad settings, downloaded data.
  static JsonLimits Small() { return {}; }
  // Scene files: objects, children, components and their fields nest deeper and run longer.
  static JsonLimits Scene() { return {8u << 20, 100}; }
};

// False with a reason when the text is too large or nests too deep. Brackets inside strings
// and (where allowed) comments do not count.
bool CheckJsonLimits(std::string_view text, const JsonLimits& limits, bool allowComments, std::string& error);

// Limits first, then the parse; never throws. A leading UTF-8 byte-order mark is skipped.
bool ParseJsonWithin(std::string_view text, const JsonLimits& limits, bool allowComments, nlohmann::json& out,
                     std::string& error);

// The same for a file; a file past the size limit is refused before it is read. `error` is
// empty when the file cannot be opened at all (missing), else the reason.
bool ReadJsonFileWithin(const std::string& path, const JsonLimits& limits, bool allowComments,
                        nlohmann::json& out, std::string& error, bool* missing = nullptr);

}  // namespace eng
