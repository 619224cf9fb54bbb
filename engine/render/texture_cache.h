#pragma once
// Rasterised sprites per drawn size. An SVG is rasterised at exactly the size it shows, since the
// software renderer blits unscaled pictures several times faster than it stretches them; a size
// is rasterised only once it is asked for two frames running, so a punch or zoom in progress
// draws the nearest raster it has instead of rasterising every frame. A PNG has one raster at
// its own size. Only what is drawn is rasterised; unused rasters are dropped after a while.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/math.h"
#include "engine/render/software_blit.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class Sprite;

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, bool smooth);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  struct Raster {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    const BlitRaster* pixels = nullptr;  // only when pixels are kept (software renderer)
  };
  // The texture for drawing the whole picture about `drawnPixels` big on the output.
  Raster texture(const Sprite* s, Vec2 drawnPixels);
  // The same raster as pixels (ARGB8888, kept until trimmed), for the CPU mask path.
  SDL_Surface* surface(const Sprite* s, Vec2 drawnPixels);
  // The software renderer blends rasters itself: keep each one's premultiplied pixels too.
  void setKeepPixels(bool keep) { keepPixels_ = keep; }
  // A texture for pixels made elsewhere (text); owned by the caller.
  SDL_Texture* upload(SDL_Surface* s);

  // Device reset: every texture is made again on its next use.
  void dropTextures();
  // Drops rasters not used in the last `frames` frames.
  void trim(long frame, long frames = 300);
  void setFrame(long f) { frame_ = f; }
  // Counters for tests and logs.
  int rasterisations() const { return rasterisations_; }
  size_t size() const { return entries_.size(); }
  // Bumps when every texture was dropped; holders of their own textures make them again.
  int generation() const { return generation_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
    std::unique_ptr<BlitRaster> pixels;
    int w = 0, h = 0;
    long lastUse = 0;
  };
  using Key = std::tuple<uint64_t, int>;  // sprite id, (width << 16 | height) or 0
  SDL_Renderer* renderer_;
  bool smooth_;
  bool keepPixels_ = false;
  std::map<Key, Entry> entries_;
  std::map<Key, long> asked_;  // sizes asked for without a raster: the frame they were last asked
  long frame_ = 0;
  int rasterisations_ = 0;
  int generation_ = 0;
  Entry& entry(const Sprite* s, Vec2 drawnPixels, bool wantSurface);
  SDL_Surface* rasterise(const Sprite* s, int w, int h);
};

}  // namespace eng
