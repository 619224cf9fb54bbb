// Sprite::alphaMask: the picture's coverage for code that shapes things after it (colliders),
// rasterised apart from the texture cache so it works without a renderer.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/render/sprite.h"

namespace eng {
namespace {
// A file is judged by its ending alone; the content is searched only for sprites made from memory.
bool LooksSvg(const Sprite& s, const std::string& bytes) {
  const std::string& f = s.file();
  if (!f.empty()) return f.size() > 4 && f.compare(f.size() - 4, 4, ".svg") == 0;
  return bytes.find("<svg") != std::string::npos;
}
}  // namespace

bool Sprite::alphaMask(int maxSize, int& w, int& h, std::vector<uint8_t>& alpha) const {
  maxSize = std::max(maxSize, 1);
  // Only one raster is kept, so callers that alternate between two sizes have it made anew each
  // time.
  if (alphaMax_ != maxSize || alpha_.empty()) {
    // A 400 x 200 picture with maxSize 100 gets scale 0.25 and a 100 x 50 raster. The inner 1.0f
    // keeps the division away from zero, the outer one prevents enlarging.
    float scale = std::min(1.0f, maxSize / std::max({size_.x, size_.y, 1.0f}));
    int tw = std::max(1, static_cast<int>(std::lround(size_.x * scale)));
    int th = std::max(1, static_cast<int>(std::lround(size_.y * scale)));
    if (solid_) {
      alpha_.assign(size_t(tw) * th, static_cast<uint8_t>(std::lround(Clamp01(solidColor_.a) * 255)));
    } else {
      std::string data = bytes_;
      if (data.empty() && !Paths::ReadFile(file_, data)) {
        Log::Error("Sprite \"" + name_ + "\": cannot read " + file_);
        return false;
      }
      // The stream reads data in place, so data must outlive the decoding.
      SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
      SDL_Surface* raw = !rw                     ? nullptr
                         : LooksSvg(*this, data) ? IMG_LoadSizedSVG_RW(rw, tw, th)
                                                 : IMG_Load_RW(rw, 0);
      // Neither loader closes the stream here (the 0 says so for IMG_Load_RW), so it is closed
      // once for both.
      if (rw) SDL_RWclose(rw);
      // This format puts alpha in the top byte of each pixel, where the shift by 24 below reads
      // it.
      SDL_Surface* argb = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
      if (raw) SDL_FreeSurface(raw);
      if (!argb) {
        Log::Error("Sprite \"" + name_ + "\": no pixels for its alpha: " + IMG_GetError());
        return false;
      }
      // A PNG comes at its own size: sampled down to the asked one.
      alpha_.resize(size_t(tw) * th);
      for (int y = 0; y < th; ++y) {
        // Picks the nearest source row: from 200 rows down to 50, row 10 reads row 40.
        int sy = std::min(argb->h - 1, y * argb->h / th);
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + sy * argb->pitch);
        for (int x = 0; x < tw; ++x)
          alpha_[size_t(y) * tw + x] = uint8_t(row[std::min(argb->w - 1, x * argb->w / tw)] >> 24);
      }
      SDL_FreeSurface(argb);
    }
    // Set only on success; a failure above leaves the earlier raster and the caller's values
    // untouched.
    alphaW_ = tw;
    alphaH_ = th;
    alphaMax_ = maxSize;
  }
  w = alphaW_;
  h = alphaH_;
  alpha = alpha_;
  return true;
}

}  // namespace eng
