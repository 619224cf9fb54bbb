#pragma once
// Rasters kept on disk between runs, so a second start reads its big pictures instead of
// rasterising them again. A file is named after the picture file, its modification time and
// size and the raster's size, so an edited picture never finds an old raster; each holds a
// checksum, and a damaged file is logged, removed and made again. Writes are atomic.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace eng {

class RasterFiles {
 public:
  // What a window keeps on disk: the street at its biggest size is 14 MB.
  static constexpr uint64_t kBudget = uint64_t(96) << 20;
  // Keeps at most `maxBytes` of rasters in `folder` (the oldest go first when it is opened, and
  // after each write).
  RasterFiles(std::string folder, uint64_t maxBytes);
  uint64_t maxBytes() const { return maxBytes_; }
  // Removes the oldest rasters of `folder` until the rest fit in `maxBytes`. Every run that
  // writes to the folder does so after each write, so two runs at once keep it within budget.
  static void Trim(const std::string& folder, uint64_t maxBytes);
  // Where the raster of `picture` at w x h is kept; empty when the picture has no file.
  std::string pathFor(const std::string& picture, int w, int h) const;
  // The raster read back (ARGB8888, straight alpha), or null when there is none or it is damaged
  // (logged, and the file removed).
  SDL_Surface* read(const std::string& path) const;
  // The same for any thread: no log and no count; `damage` says what was wrong with a damaged file.
  static SDL_Surface* ReadFile(const std::string& path, std::string* damage);
  // The same into plain pixels (the software renderer keeps no surface).
  static bool ReadPixels(const std::string& path, std::string* damage, std::vector<uint32_t>& pixels, int& w,
                         int& h);
  // The bytes of a raster's file (tests), and its atomic write (no log: any thread).
  static std::string Encode(SDL_Surface* argb);
  // With `folderBudget`, the folder is trimmed to it after the write.
  static bool Write(const std::string& path, const SDL_Surface* argb, std::string* error,
                    uint64_t folderBudget = 0);
  // Rasters read back so far (tests); ReadPixels' callers count theirs.
  int reads() const { return reads_; }
  void countRead() const { ++reads_; }

 private:
  std::string folder_;
  uint64_t maxBytes_ = 0;
  mutable std::atomic<int> reads_ = 0;
};

}  // namespace eng
