#pragma once
// Rasterised sprites per drawn size. An SVG is rasterised at exactly the size it shows, since the
// software renderer blits unscaled pictures several times faster than it stretches them; a size
// is rasterised only once it is asked for two frames running, so a punch or zoom in progress
// draws the nearest raster it has instead of rasterising every frame. A PNG has one raster at
// its own size. Only what is drawn is rasterised. Rasters are kept within a budget of bytes,
// the least recently drawn going first once it is exceeded (sizes a sprite has since left behind
// before anything else), so the street's big picture outlives a visit to a section.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/math.h"
#include "engine/render/software_blit.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class Sprite;
class RasterFiles;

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

  // A raster made ahead of its first draw, off the main thread: plan() says what to make (false
  // when the cache has it already, which then keeps it for that draw), Make() makes it on any thread without
  // touching the cache or the log (and writes its file there, so no copy of it waits to be written),
  // adopt() hands it to the cache on the main thread (making the texture there).
  struct Job {
    uint64_t sprite = 0;
    int key = 0, w = 0, h = 0;
    std::string name, file, bytes;
    std::string keptFile;       // where the raster is kept on disk, when it is
    uint64_t folderBudget = 0;  // a raster made (not read back) is written there by Make()
    bool svg = false, solid = false, keepPixels = false;
    bool wantSurface = false;  // for the masks: a surface, not pixels or a texture
    bool ahead = true;         // made before its first draw (held for it), not for one in progress
    Color color;
  };
  struct FreeSurface {
    void operator()(SDL_Surface* s) const;
  };
  struct Made {
    std::unique_ptr<SDL_Surface, FreeSurface> surface;
    std::unique_ptr<BlitRaster> pixels;
    std::string error;
    bool fromFile = false;
  };
  // With `surface`, the raster is planned as a surface (for the masks).
  bool plan(const Sprite* s, Vec2 drawnPixels, Job& job, bool surface = false);
  // Where a window makes new sizes of pictures it can already draw: a size asked for two frames
  // running (a zoom or punch that came to rest) is handed to `make`, which makes it off the main
  // thread and adopts it, while the nearest raster stands in, scaled. Without one (headless) the
  // size is rasterised at once.
  using Maker = std::function<void(std::shared_ptr<Job>)>;
  // With the maker on, a picture's first surface (a mask's, or a picture newly masked: a drink
  // going into the machine) goes to the maker and surface() gives null until it is back;
  // standIn() gives the pixels the picture is drawn with, if it has any, to compose from.
  const BlitRaster* standIn(const Sprite* s) const;
  void setMaker(Maker make) { make_ = std::move(make); }
  void setMakerOn(bool on) { makerOn_ = on; }
  static Made Make(const Job& job);
  void adopt(const Job& job, Made made);
  // Rasters made ahead and handed over so far, and pixels rasterised or read back on the main
  // thread (tests).
  int adopted() const { return adopted_; }
  long pixelsOnMain() const { return pixelsOnMain_; }

  // Big rasters kept on disk in `folder` between runs (windows only; headless runs never write).
  // Files are written through `write` (a worker) when given, else at once; the writer owns the
  // raster it is handed.
  void keepFilesIn(const std::string& folder);
  using FileWriter = std::function<void(std::string path, std::shared_ptr<SDL_Surface> argb)>;
  void setFileWriter(FileWriter write) { writeFile_ = std::move(write); }
  bool keepsFiles() const { return files_ != nullptr; }
  const RasterFiles* files() const { return files_.get(); }

  // Device reset: every texture is made again on its next use.
  void dropTextures();
  // Drops the least recently used rasters (none drawn in the last two frames, nor made ahead and
  // not yet drawn) until what is kept fits the budget.
  void trim();
  void setFrame(long f) { frame_ = f; }
  // Room for the biggest view (a long street picture) and one screen more: what goes is read
  // back from its file, ahead of time where a caller prepares its pictures.
  static constexpr size_t kDefaultBudget = size_t(20) << 20;
  void setBudget(size_t bytes) { budget_ = bytes; }
  size_t budget() const { return budget_; }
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
    bool awaited = false;  // made ahead and not drawn yet: kept through trims for a while
    size_t bytes = 0;
  };
  using Key = std::tuple<uint64_t, int>;  // sprite id, (width << 16 | height) or 0
  SDL_Renderer* renderer_;
  bool smooth_;
  bool keepPixels_ = false;
  std::map<Key, Entry> entries_;
  std::map<Key, long> asked_;  // sizes asked for without a raster: the frame they were last asked
  std::set<Key> made_;         // every raster made since the last device reset, to count remakes
  std::set<Key> making_;       // handed to the maker, not adopted yet
  // Pictures that rasterised to one opaque colour: a few pixels of it draw them at any size.
  std::map<uint64_t, uint32_t> uniform_;
  void findUniform(uint64_t sprite, Entry& e);
  Maker make_;
  bool makerOn_ = true;
  long frame_ = 0;
  size_t budget_ = kDefaultBudget, bytes_ = 0;
  int rasterisations_ = 0, remade_ = 0, adopted_ = 0;
  long pixelsOnMain_ = 0;
  std::unique_ptr<RasterFiles> files_;
  FileWriter writeFile_;
  // Bytes handed to writeFile_ and not written yet (freed on the writer's thread).
  std::shared_ptr<std::atomic<size_t>> writing_ = std::make_shared<std::atomic<size_t>>(0);
  std::string keptFileFor(const Sprite* s, int w, int h) const;
  void keep(const std::string& path, SDL_Surface* made);  // takes the surface
  int generation_ = 0;
  enum class Want { Pixels, Texture, Surface };
  Entry& entry(const Sprite* s, Vec2 drawnPixels, Want want);
  Entry none_;  // what a picture whose surface is being made has meanwhile: nothing
  SDL_Surface* rasterise(const Sprite* s, int w, int h);
  // The raster size (and key) for a drawn size.
  void sizeFor(const Sprite* s, Vec2 drawn, int& w, int& h, int& key) const;
  bool has(const Entry& e, Want want) const;
  void makeTexture(Entry& e, SDL_Surface* surf);
  void recount(Entry& e);
  static void Free(Entry& e);
};

}  // namespace eng
