#pragma once
// Where kept rasters live: the cache folder (Paths::CacheFolder() + "/rasters"). Earlier
// versions kept them in the data folder beside the preferences; that folder is dropped once.
#include <string>

namespace eng {

std::string RasterFolder();

// Removes the rasters of `old` (its *.raster files and the half-written ones beside them), then
// the folder itself if nothing else is left in it. Anything else there is left alone, and so is
// the folder when it is the one rasters are kept in now. Returns what was removed, for the log.
int DropOldRasterFolder(const std::string& old, const std::string& current);

}  // namespace eng
