#include "engine/core/paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {
std::string g_data;
std::string g_source = SUPERMARKET_SOURCE_ASSETS;
std::string g_generated = SUPERMARKET_GENERATED_ASSETS;
}  // namespace

std::string Paths::DataFolder() {
  if (!g_data.empty()) return g_data;
  if (const char* d = std::getenv("SUPERMARKET_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/supermarket";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/supermarket";
  return "./supermarket-data";
}

void Paths::SetDataFolder(std::string folder) { g_data = std::move(folder); }
std::string Paths::SourceAssets() { return g_source; }
std::string Paths::GeneratedAssets() { return g_generated; }
void Paths::SetAssetFolders(std::string source, std::string generated) {
  g_source = std::move(source);
  g_generated = std::move(generated);
}

std::string Paths::FindAsset(const std::string& relative) {
  std::error_code ec;
  for (const std::string& base : {g_generated, g_source}) {
    std::string p = base + "/" + relative;
    if (fs::exists(p, ec)) return p;
  }
  return {};
}

bool Paths::MakeFolders(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return !ec;
}

bool Paths::WriteFileAtomic(const std::string& path, const std::string& data) {
  fs::path p(path);
  if (p.has_parent_path()) MakeFolders(p.parent_path().string());
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      Log::Error("Cannot write " + tmp);
      return false;
    }
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.flush();
    if (!out) {
      Log::Error("Cannot write " + tmp);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    Log::Error("Cannot replace " + path + ": " + ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

bool Paths::ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace eng
