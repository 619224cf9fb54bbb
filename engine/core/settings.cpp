/*
 * Keeps one settings object for the whole process, filled from a base file and an optional overlay
 * whose values win. The getters return the fallback when a key is missing or holds another type.
 */
#include "engine/core/settings.h"

#include "engine/core/json_limits.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {
namespace {
nlohmann::json g_settings = nlohmann::json::object();

// Parses into a local value first, so a file that fails leaves the settings as they were.
bool Merge(const std::string& file) {
  std::string text, why;
  if (!Paths::ReadFile(file, text, JsonLimits::Small().maxBytes, &why)) {
    // Recognises an oversized file by the start of the reader's message, so the two wordings must
    // stay in step.
    if (why.rfind("larger than", 0) == 0)
      Log::Error("Settings file " + file + " is damaged: " + why);
    else
      Log::Error("Cannot read settings file " + file + ": " + why);
    return false;
  }
  nlohmann::json j;
  std::string error;
  if (!ParseJsonWithin(text, JsonLimits::Small(), true, j, error)) {
    Log::Error("Settings file " + file + " is damaged: " + error);
    return false;
  }
  if (!j.is_object()) {
    Log::Error("Settings file " + file + " is damaged: not an object");
    return false;
  }
  // Only top-level keys merge: an overlay's {"a": {"x": 1}} replaces the whole of "a".
  for (auto& [k, v] : j.items()) g_settings[k] = v;
  return true;
}
}  // namespace

bool Settings::Load(const std::string& baseFile, const std::string& overlayFile) {
  g_settings = nlohmann::json::object();
  bool ok = Merge(baseFile);
  // Merge stands first so the overlay is applied even when the base failed.
  if (!overlayFile.empty()) ok = Merge(overlayFile) && ok;
  return ok;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
  auto it = g_settings.find(key);
  return it != g_settings.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
  auto it = g_settings.find(key);
  return it != g_settings.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

double Settings::GetNumber(const std::string& key, double fallback) {
  auto it = g_settings.find(key);
  return it != g_settings.end() && it->is_number() ? it->get<double>() : fallback;
}

void Settings::Set(const std::string& key, nlohmann::json value) { g_settings[key] = std::move(value); }
const nlohmann::json& Settings::All() { return g_settings; }

}  // namespace eng
