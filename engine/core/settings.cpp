#include "engine/core/settings.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {
namespace {
nlohmann::json g_settings = nlohmann::json::object();

bool Merge(const std::string& file) {
  std::string text;
  if (!Paths::ReadFile(file, text)) {
    Log::Error("Cannot read settings file " + file);
    return false;
  }
  try {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, true, true);
    if (!j.is_object()) throw std::runtime_error("not an object");
    for (auto& [k, v] : j.items()) g_settings[k] = v;
    return true;
  } catch (const std::exception& e) {
    Log::Error("Settings file " + file + " is damaged: " + e.what());
    return false;
  }
}
}  // namespace

bool Settings::Load(const std::string& baseFile, const std::string& overlayFile) {
  g_settings = nlohmann::json::object();
  bool ok = Merge(baseFile);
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
