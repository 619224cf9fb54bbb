#pragma once
// Rasterised sprites per drawn size. An SVG is rasterised at exactly the size it shows, since the
// software renderer blits unscaled pictures several times faster than it stretches them; a size
// is rasterised only once it is asked for two frames running, so a punch or zoom in progress
// draws the nearest raster it has instead of rasterising every frame. A PNG has one raster at
// its own size. Only what is drawn is rasterised. Rasters are kept within a budget of bytes,
// the least recently drawn going first once it is exceeded (sizes a sprite has since left behind
// before anything else), so the street's big picture outlives a visit to a section.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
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
  // The raster for drawing the whole picture about `drawnPixels` big on the output: its pixels
  // when pixels are kept (the software renderer blends them itself, and makes no texture), else
  // its texture.
  Raster texture(const Sprite* s, Vec2 drawnPixels);
  // An SDL texture of that raster whatever the renderer, for drawing through SDL itself.
  SDL_Texture* sdlTexture(const Sprite* s, Vec2 drawnPixels);
  // The same raster as pixels (ARGB8888, kept until trimmed), for the CPU mask path.
  SDL_Surface* surface(const Sprite* s, Vec2 drawnPixels);
  // The software renderer blends rasters itself: keep each one's premultiplied pixels too.
  void setKeepPixels(bool keep) { keepPixels_ = keep; }
  // A texture for pixels made elsewhere (text); owned by the caller.
  SDL_Texture* upload(SDL_Surface* s);

  // Device reset: every texture is made again on its next use.
  void dropTextures();
  // Drops the least recently used rasters (none drawn in the last two frames) until what is
  // kept fits the budget.
  void trim();
  void setFrame(long f) { frame_ = f; }
  static constexpr size_t kDefaultBudget = size_t(48) << 20;
  void setBudget(size_t bytes) { budget_ = bytes; }
  // Counters for tests and logs: rasters made, and made again after being dropped.
  int rasterisations() const { return rasterisations_; }
  int remade() const { return remade_; }
  size_t size() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }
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
    size_t bytes = 0;
  };
  using Key = std::tuple<uint64_t, int>;  // sprite id, (width << 16 | height) or 0
  SDL_Renderer* renderer_;
  bool smooth_;
  bool keepPixels_ = false;
  std::map<Key, Entry> entries_;
  std::map<Key, long> asked_;  // sizes asked for without a raster: the frame they were last asked
  std::set<Key> made_;  // every raster made since the last device reset, to count remakes
  long frame_ = 0;
  size_t budget_ = kDefaultBudget, bytes_ = 0;
  int rasterisations_ = 0, remade_ = 0;
  int generation_ = 0;
  enum class Want { Pixels, Texture, Surface };
  Entry& entry(const Sprite* s, Vec2 drawnPixels, Want want);
  SDL_Surface* rasterise(const Sprite* s, int w, int h);
  bool has(const Entry& e, Want want) const;
  void makeTexture(Entry& e, SDL_Surface* surf);
  void recount(Entry& e);
  static void Free(Entry& e);
};

}  // namespace eng
