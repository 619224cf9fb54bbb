#include "engine/render/raster_files.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {
namespace {
namespace fs = std::filesystem;
constexpr char kMagic[8] = {'S', 'M', 'R', 'A', 'S', 'T', 'R', '1'};
constexpr size_t kHeader = 8 + 4 + 4 + 8;

}  // namespace

RasterFiles::RasterFiles(std::string folder, uint64_t maxBytes) : folder_(std::move(folder)) {
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  uint64_t total = 0;
  for (const auto& e : fs::directory_iterator(folder_, ec)) {
    if (e.path().extension() != ".raster") continue;
    std::error_code fec;
    uint64_t size = e.file_size(fec);
    if (fec) continue;
    total += size;
    files.push_back({e.last_write_time(fec), e.path()});
  }
  std::sort(files.begin(), files.end());
  for (auto& [when, path] : files) {
    if (total <= maxBytes) break;
    std::error_code fec;
    uint64_t size = fs::file_size(path, fec);
    if (fs::remove(path, fec)) total -= size;
  }
}

std::string RasterFiles::pathFor(const std::string& picture, int w, int h) const {
  if (picture.empty() || folder_.empty()) return {};
  std::error_code ec;
  auto when = fs::last_write_time(picture, ec);
  if (ec) return {};
  uint64_t size = fs::file_size(picture, ec);
  if (ec) return {};
  int64_t stamp = when.time_since_epoch().count();
  uint64_t k = Fnv1a(picture.data(), picture.size());
  k = Fnv1a(&stamp, sizeof(stamp), k);
  k = Fnv1a(&size, sizeof(size), k);
  k = Fnv1a(&w, sizeof(w), k);
  k = Fnv1a(&h, sizeof(h), k);
  char name[40];
  std::snprintf(name, sizeof(name), "%016llx.raster", static_cast<unsigned long long>(k));
  return folder_ + "/" + name;
}

SDL_Surface* RasterFiles::read(const std::string& path) const {
  std::error_code ec;
  if (path.empty() || !fs::exists(path, ec)) return nullptr;
  std::string bytes;
  bool ok =
      Paths::ReadFile(path, bytes) && bytes.size() >= kHeader && std::memcmp(bytes.data(), kMagic, 8) == 0;
  uint32_t w = 0, h = 0;
  uint64_t sum = 0;
  if (ok) {
    std::memcpy(&w, bytes.data() + 8, 4);
    std::memcpy(&h, bytes.data() + 12, 4);
    std::memcpy(&sum, bytes.data() + 16, 8);
    ok = w > 0 && h > 0 && w <= 16384 && h <= 16384 && bytes.size() == kHeader + size_t(w) * h * 4 &&
         Fnv1a(bytes.data() + kHeader, bytes.size() - kHeader) == sum;
  }
  if (!ok) {
    Log::Error("Raster cache file " + path + " is damaged: made again");
    fs::remove(path, ec);
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(w), int(h), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (uint32_t y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                bytes.data() + kHeader + size_t(y) * w * 4, size_t(w) * 4);
  ++reads_;
  return s;
}

std::string RasterFiles::Encode(SDL_Surface* s) {
  uint32_t w = uint32_t(s->w), h = uint32_t(s->h);
  std::string out(kHeader + size_t(w) * h * 4, '\0');
  std::memcpy(out.data(), kMagic, 8);
  std::memcpy(out.data() + 8, &w, 4);
  std::memcpy(out.data() + 12, &h, 4);
  for (uint32_t y = 0; y < h; ++y)
    std::memcpy(out.data() + kHeader + size_t(y) * w * 4,
                static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch, size_t(w) * 4);
  uint64_t sum = Fnv1a(out.data() + kHeader, out.size() - kHeader);
  std::memcpy(out.data() + 16, &sum, 8);
  return out;
}

bool RasterFiles::Write(const std::string& path, const std::string& bytes, std::string* error) {
  return Paths::WriteFileAtomic(path, bytes, error);
}

}  // namespace eng
