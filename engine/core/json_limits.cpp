/*
 * Bounds JSON text before nlohmann::json sees it: the file read is capped in size, then one scan
 * over the raw text counts open brackets, and only then does the parser run. Failures come back as
 * false with a reason in error.
 */
#include "engine/core/json_limits.h"

#include <filesystem>

#include "engine/core/paths.h"

namespace eng {

bool CheckJsonLimits(std::string_view text, const JsonLimits& limits, bool allowComments,
                     std::string& error) {
  if (text.size() > limits.maxBytes) {
    error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
    return false;
  }
  // One counter serves both bracket kinds, so "[}" passes here and is left to the parser. With
  // maxDepth 2, "[[]]" passes and "[[[" fails at the third bracket.
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      // Skips the string; an unclosed one is the parser's to report.
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (allowComments && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (allowComments && c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > limits.maxDepth) {
        error = "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
        return false;
      }
    } else if (c == ']' || c == '}') {
      if (--depth < 0) {
        error = "a closing bracket without an opening one";
        return false;
      }
    }
  }
  return true;
}

bool ParseJsonWithin(std::string_view text, const JsonLimits& limits, bool allowComments, nlohmann::json& out,
                     std::string& error) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (!CheckJsonLimits(text, limits, allowComments, error)) return false;
  try {
    // The argument true makes a syntax error throw, so out keeps its former value on failure.
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, allowComments);
    return true;
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return false;
  }
}

bool ReadJsonFileWithin(const std::string& path, const JsonLimits& limits, bool allowComments,
                        nlohmann::json& out, std::string& error, bool* missing) {
  if (missing) *missing = false;
  std::string text;
  // The two kinds of failure are told apart by the wording of the error, so the prefix "larger
  // than" must match what Paths::ReadFile writes.
  if (!Paths::ReadFile(path, text, limits.maxBytes, &error)) {
    // Too long is a damaged file; anything else (no such file, a folder) one that is not there.
    bool tooLong = error.rfind("larger than", 0) == 0;
    if (missing) *missing = !tooLong;
    if (!tooLong) error = "cannot be read";
    return false;
  }
  return ParseJsonWithin(text, limits, allowComments, out, error);
}

}  // namespace eng
