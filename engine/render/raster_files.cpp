/*
 * Keeps finished ARGB rasters on disk as a small header followed by raw pixels. pathFor derives a
 * file's name from the source picture's path, timestamp and size plus the raster's dimensions, so
 * a changed picture simply maps to a new name and its old raster waits for Trim. Reading checks
 * the header, the exact file length and a checksum of the pixels, and deletes a file that fails.
 * Trimming happens on construction and, when a budget is given, after a write.
 */
#include "engine/render/raster_files.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {
namespace {
namespace fs = std::filesystem;
// The second layout: the checksum is WideSum. Its number is part of every file's name, so files
// of the first are never read; they are the oldest and go first when the folder is trimmed.
constexpr char kMagic[8] = {'S', 'M', 'R', 'A', 'S', 'T', 'R', '2'};
constexpr uint32_t kLayout = 2;
// Magic, width, height and checksum, 24 bytes in all; the numbers are stored in the machine's own
// byte order.
constexpr size_t kHeader = 8 + 4 + 4 + 8;

}  // namespace

RasterFiles::RasterFiles(std::string folder, uint64_t maxBytes)
    : folder_(std::move(folder)), maxBytes_(maxBytes) {
  Trim(folder_, maxBytes_);
}

void RasterFiles::Trim(const std::string& folder, uint64_t maxBytes) {
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  uint64_t total = 0;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (e.path().extension() != ".raster") continue;
    std::error_code fec;
    uint64_t size = e.file_size(fec);
    // A file whose size can't be read is left out of both the total and the list.
    if (fec) continue;
    total += size;
    files.push_back({e.last_write_time(fec), e.path()});
  }
  // Pairs compare by time first, so the oldest come first; the path settles ties.
  std::sort(files.begin(), files.end());
  for (auto& [when, path] : files) {
    if (total <= maxBytes) break;
    std::error_code fec;
    uint64_t size = fs::file_size(path, fec);
    // Only a file really removed lowers the total, so when one can't be deleted the next oldest
    // goes in its place.
    if (fs::remove(path, fec)) total -= size;
  }
}

// An empty result means the raster can't be kept: no picture name, no folder, or a picture whose
// time or size can't be read. ReadKept takes an empty path as nothing kept.
std::string RasterFiles::pathFor(const std::string& picture, int w, int h) const {
  if (picture.empty() || folder_.empty()) return {};
  std::error_code ec;
  auto when = fs::last_write_time(picture, ec);
  if (ec) return {};
  uint64_t size = fs::file_size(picture, ec);
  if (ec) return {};
  int64_t stamp = when.time_since_epoch().count();
  uint64_t k = Fnv1a(picture.data(), picture.size());
  // Each hash continues from the one before, so changing any single part changes the whole key.
  k = Fnv1a(&kLayout, sizeof(kLayout), k);
  k = Fnv1a(&stamp, sizeof(stamp), k);
  k = Fnv1a(&size, sizeof(size), k);
  k = Fnv1a(&w, sizeof(w), k);
  k = Fnv1a(&h, sizeof(h), k);
  char name[40];
  std::snprintf(name, sizeof(name), "%016llx.raster", static_cast<unsigned long long>(k));
  return folder_ + "/" + name;
}

namespace {
// Loops because read may return fewer bytes than asked. An interrupted call is repeated; end of
// file before n bytes counts as failure.
bool ReadAll(int fd, void* to, size_t n) {
  auto* at = static_cast<char*>(to);
  while (n > 0) {
    ssize_t got = ::read(fd, at, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}
// The surface's pixels as one run of bytes: rows of a 32-bit surface are never padded.
std::string_view PixelBytes(const SDL_Surface* s) {
  return {static_cast<const char*>(s->pixels), size_t(s->w) * size_t(s->h) * 4};
}
std::string Header(const SDL_Surface* s) {
  std::string out(kHeader, '\0');
  uint32_t w = uint32_t(s->w), h = uint32_t(s->h);
  uint64_t sum = WideSum(s->pixels, PixelBytes(s).size());
  std::memcpy(out.data(), kMagic, 8);
  std::memcpy(out.data() + 8, &w, 4);
  std::memcpy(out.data() + 12, &h, 4);
  std::memcpy(out.data() + 16, &sum, 8);
  return out;
}
// PixelBytes and the checksum treat the pixels as one block, so other formats or padded rows are
// refused here. Null is refused too, which lets callers pass a failed surface straight in.
bool Contiguous(const SDL_Surface* s) {
  return s && s->format->format == SDL_PIXELFORMAT_ARGB8888 && s->pitch == s->w * 4;
}

// A kept file read straight into the buffer `place(w, h)` hands out (w * h pixels, null to
// refuse): a screenful is four megabytes, and the street's ten. False when there is none or it
// is damaged; a damaged one is removed and `damage` says so.
template <class Place>
bool ReadKept(const std::string& path, std::string* damage, Place place) {
  if (path.empty()) return false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;  // none kept yet
  struct stat st {};
  char header[kHeader];
  uint32_t w = 0, h = 0;
  uint64_t sum = 0;
  bool ok = ::fstat(fd, &st) == 0 && ReadAll(fd, header, kHeader) && std::memcmp(header, kMagic, 8) == 0;
  if (ok) {
    std::memcpy(&w, header + 8, 4);
    std::memcpy(&h, header + 12, 4);
    std::memcpy(&sum, header + 16, 8);
    // The length must match exactly: 100 by 50 needs 24 + 20000 bytes. The cap on each side limits
    // a buffer to 1 GiB, and widening to 64 bits keeps the product from overflowing.
    ok = w > 0 && h > 0 && w <= 16384 && h <= 16384 && uint64_t(st.st_size) == kHeader + uint64_t(w) * h * 4;
  }
  size_t bytes = size_t(w) * h * 4;
  // The buffer is requested only after the header has passed, so a garbled size never causes an
  // allocation.
  uint32_t* to = ok ? place(int(w), int(h)) : nullptr;
  // The checksum is taken in the destination buffer, so on a mismatch it already holds bad pixels
  // and the callers must discard them.
  ok = to && ReadAll(fd, to, bytes) && WideSum(to, bytes) == sum;
  ::close(fd);
  if (!ok) {
    if (damage) *damage = "Raster cache file " + path + " is damaged: made again";
    std::error_code ec;
    fs::remove(path, ec);
  }
  return ok;
}
}  // namespace

// The caller owns the returned surface and frees it.
SDL_Surface* RasterFiles::ReadFile(const std::string& path, std::string* damage) {
  SDL_Surface* s = nullptr;
  bool ok = ReadKept(path, damage, [&s](int w, int h) -> uint32_t* {
    s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    return Contiguous(s) ? static_cast<uint32_t*>(s->pixels) : nullptr;
  });
  // The surface may exist although the read failed later, or its layout was refused, so it is
  // released here.
  if (!ok && s) SDL_FreeSurface(s);
  return ok ? s : nullptr;
}

bool RasterFiles::ReadPixels(const std::string& path, std::string* damage, std::vector<uint32_t>& pixels,
                             int& w, int& h) {
  bool ok = ReadKept(path, damage, [&](int pw, int ph) {
    w = pw;
    h = ph;
    pixels.resize(size_t(pw) * ph);
    return pixels.data();
  });
  // w and h may already hold the header's values by now; only the return value tells whether they
  // count.
  if (!ok) pixels.clear();
  return ok;
}

// ReadFile only hands the damage message back; this one logs it, and counts successful reads.
SDL_Surface* RasterFiles::read(const std::string& path) const {
  std::string damage;
  SDL_Surface* s = ReadFile(path, &damage);
  if (!damage.empty()) Log::Error(damage);
  if (s) ++reads_;
  return s;
}

// Gives the same header and pixel bytes that Write stores, or an empty string for a surface that
// isn't contiguous ARGB.
std::string RasterFiles::Encode(SDL_Surface* s) {
  if (!Contiguous(s)) return {};
  return Header(s) + std::string(PixelBytes(s));
}

bool RasterFiles::Write(const std::string& path, const SDL_Surface* argb, std::string* error,
                        uint64_t folderBudget) {
  if (!Contiguous(argb)) {
    if (error) *error = "not a plain ARGB raster";
    return false;
  }
  if (!Paths::WriteFileAtomic(path, {Header(argb), PixelBytes(argb)}, error)) return false;
  // Runs after the write so the new file counts towards the budget; a budget of 0 skips trimming.
  if (folderBudget > 0) Trim(fs::path(path).parent_path().string(), folderBudget);
  return true;
}

}  // namespace eng
