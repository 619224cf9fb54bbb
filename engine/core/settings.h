#pragma once
// Game settings (addresses, identifiers, switches): assets/settings.json, overlaid by the file
// named in $SUPERMARKET_SETTINGS or --settings, so a build can be configured without code.
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class Settings {
 public:
  static bool Load(const std::string& baseFile, const std::string& overlayFile = "");
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static bool GetBool(const std::string& key, bool fallback = false);
  static double GetNumber(const std::string& key, double fallback = 0);
  static void Set(const std::string& key, nlohmann::json value);
  static const nlohmann::json& All();
  static std::string ApplicationIdentifier() {
    return GetString("applicationIdentifier", "com.example.supermarket");
  }
};

}  // namespace eng
