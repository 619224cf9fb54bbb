/*
 * Keeps number and string settings in one JSON object in memory, backed by a file in the data
 * folder. Getters and setters call Load first, which reads the file once and then does nothing
 * until Reload. Each change is followed by Save, which rewrites the whole object, so a change made
 * without loading first would drop the file's other keys.
 */
#include "engine/core/preferences.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/json_limits.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {
namespace {
nlohmann::json g_values;
bool g_loaded = false;

void Load() {
  if (g_loaded) return;
  // Set before reading, so a missing or damaged file is not tried again on every access.
  g_loaded = true;
  g_values = nlohmann::json::object();
  std::string text;
  std::string path = Preferences::FilePath();
  nlohmann::json j;
  std::string error;
  if (!Paths::ReadFile(path, text, JsonLimits::Small().maxBytes, &error)) {
    // Depends on the wording of the Paths::ReadFile message: an oversized file goes on to be
    // treated as damaged, while other read errors quietly leave the store empty.
    if (error.rfind("larger than", 0) != 0) return;  // none yet (or a folder in its place)
  } else if (ParseJsonWithin(text, JsonLimits::Small(), false, j, error) && !j.is_object()) {
    error = "not an object";
  }
  if (!error.empty()) {
    Log::Error("Preferences file " + path + " is damaged (" + error + "); starting empty");
    std::error_code ec;
    // A copy, not a move: the damaged file stays in place until the next Save replaces it. An
    // earlier .damaged copy is overwritten.
    std::filesystem::copy_file(path, path + ".damaged", std::filesystem::copy_options::overwrite_existing,
                               ec);
    return;
  }
  for (auto& [k, v] : j.items())
    if (v.is_number() || v.is_string()) g_values[k] = v;
}

// No error string is passed, so a failed write is logged and the new value lives on in memory.
void Save() { Paths::WriteFileAtomic(Preferences::FilePath(), g_values.dump(2)); }
}  // namespace

std::string Preferences::FilePath() { return Paths::DataFolder() + "/prefs.json"; }

int Preferences::GetInt(const std::string& key, int fallback) {
  Load();
  auto it = g_values.find(key);
  // A value stored as 3.0 is not an integer and gives the fallback, whereas GetFloat accepts whole
  // numbers too.
  if (it == g_values.end() || !it->is_number_integer()) return fallback;
  // A hand-edited file may hold any number; one that does not fit is as good as missing.
  double v = it->get<double>();
  // For example, 3000000000 is above 2147483647 and gives the fallback.
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? it->get<int>()
                                                                                      : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) {
  Load();
  auto it = g_values.find(key);
  if (it == g_values.end() || !it->is_number()) return fallback;
  double v = it->get<double>();
  return std::abs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  Load();
  auto it = g_values.find(key);
  return it != g_values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool Preferences::HasKey(const std::string& key) {
  Load();
  return g_values.contains(key);
}

void Preferences::SetInt(const std::string& key, int value) {
  Load();
  g_values[key] = value;
  Save();
}

void Preferences::SetFloat(const std::string& key, float value) {
  Load();
  g_values[key] = value;
  Save();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  Load();
  g_values[key] = value;
  Save();
}

void Preferences::DeleteKey(const std::string& key) {
  Load();
  g_values.erase(key);
  Save();
}

void Preferences::DeleteAll() {
  // Loading first lets a damaged file be copied aside before Save overwrites it.
  Load();
  g_values = nlohmann::json::object();
  Save();
}

void Preferences::Reload() {
  g_loaded = false;
  g_values = nlohmann::json::object();
}

}  // namespace eng
