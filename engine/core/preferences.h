#pragma once
// A small key-value store in the data folder (prefs.json). Every change is written at once,
// atomically. A damaged file is logged, kept aside as prefs.json.damaged, and read as empty.
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class Preferences {
 public:
  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static bool HasKey(const std::string& key);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Drops what is in memory so the next access reads the file again (a new data folder, tests).
  static void Reload();
  static std::string FilePath();
};

}  // namespace eng
