#include "engine/render/raster_folder.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {
namespace fs = std::filesystem;

std::string RasterFolder() { return Paths::CacheFolder() + "/rasters"; }

int DropOldRasterFolder(const std::string& old, const std::string& current) {
  std::error_code ec;
  // A link is not followed: whatever it points at is not ours to empty.
  if (!fs::is_directory(fs::symlink_status(old, ec))) return 0;
  if (fs::exists(current, ec) && fs::equivalent(old, current, ec)) return 0;
  int removed = 0;
  bool other = false;
  for (const auto& e : fs::directory_iterator(old, ec)) {
    std::string name = e.path().filename().string();
    // A raster is <hash>.raster; an interrupted write leaves .<hash>.raster.XXXXXX beside it.
    bool raster = e.path().extension() == ".raster" || name.find(".raster.") != std::string::npos;
    std::error_code fec;
    if (raster && e.is_regular_file(fec) && fs::remove(e.path(), fec))
      ++removed;
    else
      other = true;
  }
  if (!other) fs::remove(old, ec);
  Log::Info("Rasters are kept in " + current + " now: dropped " + std::to_string(removed) + " from " + old +
            (other ? " (other files there are kept)" : ""));
  return removed;
}

}  // namespace eng
