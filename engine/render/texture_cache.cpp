#include "engine/render/texture_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/render/raster_files.h"
#include "engine/render/sprite.h"

namespace eng {
namespace {
constexpr int kMaxSide = 4096;
// Smaller rasters are quicker to make than to read back; the file cache keeps the big ones.
constexpr long kSmallestKeptOnDisk = 256 * 256;
// A raster made ahead waits this many frames for its first draw before it may make room: longer
// than any fade, short enough that one prepared for nothing does not stay.
constexpr long kAwaitedFrames = 300;
// Bytes of rasters handed to the file writer and not written yet (one bigger than this is
// written when nothing else waits).
constexpr size_t kWaitingToBeWritten = size_t(16) << 20;
// A picture of one colour is kept this many pixels a side, however big it is drawn; only rasters
// of at least kUniformChecked pixels are looked at, smaller ones cost little as they are.
constexpr int kUniformSide = 4;
constexpr long kUniformChecked = 64 * 64;
bool IsSvgFile(const Sprite* s) {
  const std::string& f = s->file();
  if (!f.empty()) return f.size() > 4 && f.compare(f.size() - 4, 4, ".svg") == 0;
  return s->bytes().find("<svg") != std::string::npos;
}
// SDL_image rounds an SVG's size up after scaling it in floats, so it often hands back one pixel
// more than asked (217 for 216), and keeps the aspect of the view box, which can be a pixel short
// on the other side. The raster must be exactly the drawn size, or the blitter cannot copy it
// straight: the spare column is only a sliver of float error and is cut; a short side is padded
// with clear pixels.
SDL_Surface* ExactSize(SDL_Surface* argb, int w, int h) {
  if (argb->w == w && argb->h == h) return argb;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return argb;
  SDL_FillRect(out, nullptr, 0);
  SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
  SDL_Rect part{0, 0, std::min(w, argb->w), std::min(h, argb->h)};
  SDL_BlitSurface(argb, &part, out, nullptr);
  SDL_FreeSurface(argb);
  return out;
}
TextureCache::Job JobFor(const Sprite* s, int w, int h) {
  TextureCache::Job j;
  j.sprite = s->id();
  j.w = w;
  j.h = h;
  j.name = s->name();
  j.file = s->file();
  j.bytes = s->bytes();
  j.svg = IsSvgFile(s);
  j.solid = s->solid();
  j.color = s->solidColor();
  return j;
}

// A kept raster of exactly w x h read straight into the blitter's pixels, or null.
std::unique_ptr<BlitRaster> ReadKeptPixels(const std::string& path, int w, int h, std::string* damage) {
  std::vector<uint32_t> px;
  int pw = 0, ph = 0;
  if (!RasterFiles::ReadPixels(path, damage, px, pw, ph) || pw != w || ph != h) return nullptr;
  return BlitRaster::FromPixels(std::move(px), w, h);
}

SDL_Surface* Rasterise(const TextureCache::Job& job, std::string& error) {
  SDL_Surface* raw = nullptr;
  int w = job.w, h = job.h;
  if (job.solid) {
    raw = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (raw) {
      Color c = job.color;
      SDL_FillRect(raw, nullptr,
                   SDL_MapRGBA(raw->format, Uint8(c.r * 255 + 0.5f), Uint8(c.g * 255 + 0.5f),
                               Uint8(c.b * 255 + 0.5f), Uint8(c.a * 255 + 0.5f)));
    }
    return raw;
  }
  std::string read;
  const std::string* bytes = &job.bytes;
  if (bytes->empty()) {
    if (!Paths::ReadFile(job.file, read)) {
      error = "Sprite \"" + job.name + "\": cannot read " + job.file;
      return nullptr;
    }
    bytes = &read;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  if (!rw) return nullptr;
  raw = job.svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!raw) {
    error = "Sprite \"" + job.name + "\": " + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (conv && job.svg) return ExactSize(conv, w, h);
  return conv;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, bool smooth) : renderer_(renderer), smooth_(smooth) {}

TextureCache::~TextureCache() {
  for (auto& [k, e] : entries_) Free(e);
}

void TextureCache::Free(Entry& e) {
  if (e.texture) SDL_DestroyTexture(e.texture);
  if (e.surface) SDL_FreeSurface(e.surface);
  e.texture = nullptr;
  e.surface = nullptr;
  e.pixels.reset();
}

// What a raster holds in memory: a texture, kept pixels (and their mirror) and a surface are
// each about four bytes a pixel.
void TextureCache::recount(Entry& e) {
  size_t px = size_t(e.w) * size_t(e.h) * 4, b = 0;
  if (e.texture) b += px;
  if (e.surface) b += px;
  if (e.pixels) b += px * (e.pixels->mirroredMade() ? 2 : 1);
  bytes_ = bytes_ - e.bytes + b;
  e.bytes = b;
}

SDL_Surface* TextureCache::rasterise(const Sprite* s, int w, int h) {
  ++rasterisations_;
  std::string error;
  SDL_Surface* surf = Rasterise(JobFor(s, w, h), error);
  if (!error.empty()) Log::Error(error);
  return surf;
}

void TextureCache::keepFilesIn(const std::string& folder) {
  if (!Paths::MakeFolders(folder)) {
    Log::Error("Cannot make the raster cache folder " + folder + "; pictures are rasterised every run");
    return;
  }
  files_ = std::make_unique<RasterFiles>(folder, RasterFiles::kBudget);
}

std::string TextureCache::keptFileFor(const Sprite* s, int w, int h) const {
  if (!files_ || long(w) * h < kSmallestKeptOnDisk || !IsSvgFile(s) || !s->bytes().empty()) return {};
  return files_->pathFor(s->file(), w, h);
}

void TextureCache::keep(const std::string& path, SDL_Surface* made) {
  if (!made) return;
  if (writeFile_) {
    // What waits to be written is capped: past it a raster is not kept this time (it is
    // written when it is next made), rather than a copy of each piling up behind the worker.
    size_t bytes = size_t(made->w) * size_t(made->h) * 4, waiting = writing_->load();
    if (waiting > 0 && waiting + bytes > kWaitingToBeWritten) {
      SDL_FreeSurface(made);
      return;
    }
    *writing_ += bytes;
    std::shared_ptr<std::atomic<size_t>> writing = writing_;
    writeFile_(path, std::shared_ptr<SDL_Surface>(made, [writing, bytes](SDL_Surface* s) {
                 SDL_FreeSurface(s);
                 *writing -= bytes;
               }));
    return;
  }
  std::string error;
  if (!RasterFiles::Write(path, made, &error, files_->maxBytes()))
    Log::Error("Cannot keep a raster in " + path + ": " + error);
  SDL_FreeSurface(made);
}

void TextureCache::sizeFor(const Sprite* s, Vec2 drawn, int& w, int& h, int& key) const {
  key = 0;
  Vec2 natural = s->size();
  if (s->solid()) {
    w = h = 4;
  } else if (uniform_.count(s->id())) {
    w = h = kUniformSide;
    key = (w << 16) | h;
  } else if (IsSvgFile(s)) {
    float scale = std::max(std::fabs(drawn.x) / std::max(natural.x, 1.0f),
                           std::fabs(drawn.y) / std::max(natural.y, 1.0f));
    scale = std::clamp(scale, 1.0f / 256, kMaxSide / std::max(natural.x, natural.y));
    w = std::clamp(static_cast<int>(std::lround(natural.x * scale)), 1, kMaxSide);
    h = std::clamp(static_cast<int>(std::lround(natural.y * scale)), 1, kMaxSide);
    key = (w << 16) | h;
  } else {
    w = static_cast<int>(natural.x);
    h = static_cast<int>(natural.y);
  }
}

bool TextureCache::plan(const Sprite* s, Vec2 drawn, Job& job, bool surface) {
  if (!s || s->missing()) return false;
  int w = 0, h = 0, key = 0;
  sizeFor(s, drawn, w, h, key);
  auto it = entries_.find({s->id(), key});
  if (it != entries_.end() &&
      (surface ? it->second.surface != nullptr : (it->second.pixels || it->second.texture))) {
    // Already made: kept for the coming draw as if it had just been made.
    it->second.lastUse = frame_;
    it->second.awaited = true;
    return false;
  }
  job = JobFor(s, w, h);
  job.key = key;
  job.wantSurface = surface;
  job.keepPixels = keepPixels_ && !surface;
  job.keptFile = keptFileFor(s, w, h);
  if (files_) job.folderBudget = files_->maxBytes();
  return true;
}

void TextureCache::FreeSurface::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

TextureCache::Made TextureCache::Make(const Job& job) {
  Made m;
  if (!job.keptFile.empty() && job.keepPixels) {
    m.pixels = ReadKeptPixels(job.keptFile, job.w, job.h, &m.error);
    m.fromFile = m.pixels != nullptr;
    if (m.fromFile) return m;
  } else if (!job.keptFile.empty()) {
    m.surface.reset(RasterFiles::ReadFile(job.keptFile, &m.error));
    if (m.surface && (m.surface->w != job.w || m.surface->h != job.h)) m.surface.reset();
    m.fromFile = m.surface != nullptr;
  }
  if (!m.surface) m.surface.reset(Rasterise(job, m.error));
  if (!m.surface) return m;
  if (job.keepPixels) m.pixels = BlitRaster::FromSurface(m.surface.get());
  // Written here and now: a surface handed on to be written later waits behind every raster a
  // new scene asks for, a screenful each.
  uint32_t one = 0;
  bool uniform = m.pixels && long(job.w) * job.h >= kUniformChecked && m.pixels->uniform(one);
  if (!m.fromFile && !job.keptFile.empty() && job.folderBudget > 0 && !uniform) {
    std::string error;
    if (!RasterFiles::Write(job.keptFile, m.surface.get(), &error, job.folderBudget))
      m.error = "Cannot keep a raster in " + job.keptFile + ": " + error;
  }
  if (job.keepPixels) m.surface.reset();  // the blitter's pixels are all that is kept
  return m;
}

void TextureCache::adopt(const Job& job, Made made) {
  if (!made.error.empty()) Log::Error(made.error);
  if (!made.surface && !made.pixels) return;
  Key k{job.sprite, job.key};
  making_.erase(k);
  Entry& e = entries_[k];
  if (job.wantSurface) {
    if (e.surface || !made.surface) return;
    ++rasterisations_;
    ++adopted_;
    if (!made_.insert(k).second) ++remade_;
    e.w = made.surface->w;
    e.h = made.surface->h;
    e.lastUse = frame_;
    e.awaited = job.ahead;
    e.surface = made.surface.release();
    recount(e);
    return;
  }
  if (!e.pixels && !e.texture) {
    ++rasterisations_;
    ++adopted_;
    if (!made_.insert(k).second) ++remade_;
    e.w = made.surface ? made.surface->w : made.pixels->width();
    e.h = made.surface ? made.surface->h : made.pixels->height();
    e.lastUse = frame_;
    e.awaited = job.ahead;
    if (keepPixels_) e.pixels = std::move(made.pixels);
    if (!e.pixels && made.surface) makeTexture(e, made.surface.get());
    findUniform(job.sprite, e);
    recount(e);
  }
}

bool TextureCache::has(const Entry& e, Want want) const {
  switch (want) {
    case Want::Pixels:
      return keepPixels_ ? e.pixels != nullptr : e.texture != nullptr;
    case Want::Texture:
      return e.texture != nullptr;
    case Want::Surface:
      return e.surface != nullptr;
  }
  return false;
}

void TextureCache::makeTexture(Entry& e, SDL_Surface* surf) {
  if (e.texture || !renderer_) return;
  e.texture = SDL_CreateTextureFromSurface(renderer_, surf);
  if (!e.texture) {
    Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

TextureCache::Entry& TextureCache::entry(const Sprite* s, Vec2 drawn, Want want) {
  int key = 0, w = 0, h = 0;
  sizeFor(s, drawn, w, h, key);
  if (auto u = uniform_.find(s->id()); u != uniform_.end() && want == Want::Pixels && keepPixels_) {
    // One colour at every size: made from it, never rasterised again.
    Entry& e = entries_[{s->id(), key}];
    e.lastUse = frame_;
    e.awaited = false;
    if (!e.pixels) {
      e.pixels = BlitRaster::FromPixels(std::vector<uint32_t>(size_t(w) * h, u->second), w, h);
      e.w = w;
      e.h = h;
      recount(e);
    }
    return e;
  }
  if (want == Want::Surface && key != 0 && make_ && makerOn_ && keepPixels_) {
    Key k{s->id(), key};
    auto here = entries_.find(k);
    bool anySurface = false;
    for (auto it = entries_.lower_bound({s->id(), 0});
         it != entries_.end() && std::get<0>(it->first) == s->id(); ++it)
      anySurface |= it->second.surface != nullptr;
    if (!(here != entries_.end() && here->second.surface) && !anySurface) {
      if (making_.insert(k).second) {
        auto job = std::make_shared<Job>(JobFor(s, w, h));
        job->key = key;
        job->wantSurface = true;
        job->ahead = false;
        job->keptFile = keptFileFor(s, w, h);
        make_(std::move(job));
      }
      return none_;
    }
  }
  if (key != 0) {
    Key k{s->id(), key};
    if (!entries_.count(k)) {
      // A new size: made at once for a sprite with no raster yet, or once asked for two frames
      // running; meanwhile the nearest raster this sprite has stands in.
      auto first = entries_.lower_bound({s->id(), 0});
      bool any = first != entries_.end() && std::get<0>(first->first) == s->id();
      auto asked = asked_.find(k);
      bool stable = asked != asked_.end() && asked->second >= frame_ - 1 && asked->second < frame_;
      if (asked == asked_.end() || asked->second < frame_) asked_[k] = frame_;
      // A size come to rest goes to the maker (pixels for the blitter, or a surface for the
      // masks), and the nearest raster stands in until it is back.
      bool handOver =
          stable && make_ && makerOn_ && any && (want == Want::Pixels ? keepPixels_ : want == Want::Surface);
      if (handOver && making_.insert(k).second) {
        auto job = std::make_shared<Job>(JobFor(s, w, h));
        job->key = key;
        job->wantSurface = want == Want::Surface;
        job->keepPixels = !job->wantSurface;
        job->ahead = false;  // drawn from the next frame on
        job->keptFile = keptFileFor(s, w, h);
        if (files_) job->folderBudget = files_->maxBytes();
        make_(std::move(job));
      }
      if (any && (!stable || (makerOn_ && making_.count(k)))) {
        // The nearest size that has what is wanted (pixels to blit, or a surface for the masks).
        Entry* best = nullptr;
        for (auto it = first; it != entries_.end() && std::get<0>(it->first) == s->id(); ++it)
          if (has(it->second, want) && (!best || std::abs(it->second.w - w) < std::abs(best->w - w)))
            best = &it->second;
        if (best) {
          best->lastUse = frame_;
          best->awaited = false;
          return *best;
        }
      }
      asked_.erase(k);
    }
  }
  Key k{s->id(), key};
  Entry& e = entries_[k];
  e.lastUse = frame_;
  e.awaited = false;
  if (has(e, want)) return e;
  if (want == Want::Pixels && keepPixels_ && e.surface) {  // a mask's raster of this size is there
    e.pixels = BlitRaster::FromSurface(e.surface);
    recount(e);
    return e;
  }
  // A kept raster is read back (the software renderer's straight into its pixels: no surface
  // beside them); else the picture is rasterised and kept for the next run.
  std::string keepAt = keptFileFor(s, w, h);
  SDL_Surface* surf = nullptr;
  if (!keepAt.empty()) {
    if (want == Want::Pixels && keepPixels_) {
      std::string damage;
      e.pixels = ReadKeptPixels(keepAt, w, h, &damage);
      if (!damage.empty()) Log::Error(damage);
      if (e.pixels) {
        files_->countRead();
        if (!made_.insert(k).second) ++remade_;
        pixelsOnMain_ += long(w) * h;
        e.w = w;
        e.h = h;
        findUniform(s->id(), e);
        recount(e);
        return e;
      }
    } else if ((surf = files_->read(keepAt)) && (surf->w != w || surf->h != h)) {
      SDL_FreeSurface(surf);
      surf = nullptr;
    }
    if (surf) keepAt.clear();
  }
  if (!surf) surf = rasterise(s, w, h);
  if (!surf) return e;
  pixelsOnMain_ += long(w) * h;
  if (!made_.insert(k).second) ++remade_;
  if (want == Want::Texture || (want == Want::Pixels && !keepPixels_)) makeTexture(e, surf);
  // Only what is asked for: a mask's surface needs no blitter pixels beside it.
  if (keepPixels_ && !e.pixels && want == Want::Pixels) e.pixels = BlitRaster::FromSurface(surf);
  e.w = surf->w;
  e.h = surf->h;
  findUniform(s->id(), e);
  if (uniform_.count(s->id())) keepAt.clear();  // nothing worth keeping on disk
  if (want == Want::Surface) {
    if (e.surface) SDL_FreeSurface(e.surface);
    e.surface = surf;
    if (!keepAt.empty()) keep(keepAt, SDL_DuplicateSurface(surf));
  } else if (!keepAt.empty()) {
    keep(keepAt, surf);
  } else {
    SDL_FreeSurface(surf);
  }
  recount(e);
  return e;
}

const BlitRaster* TextureCache::standIn(const Sprite* s) const {
  const BlitRaster* best = nullptr;
  if (!s) return best;
  for (auto it = entries_.lower_bound({s->id(), 0});
       it != entries_.end() && std::get<0>(it->first) == s->id(); ++it)
    if (it->second.pixels && (!best || it->second.pixels->width() > best->width()))
      best = it->second.pixels.get();
  return best;
}

TextureCache::Raster TextureCache::texture(const Sprite* s, Vec2 drawnPixels) {
  if (!s) return {};
  Entry& e = entry(s, drawnPixels, Want::Pixels);
  return {e.texture, e.w, e.h, e.pixels.get()};
}

SDL_Texture* TextureCache::sdlTexture(const Sprite* s, Vec2 drawnPixels) {
  if (!s) return nullptr;
  return entry(s, drawnPixels, Want::Texture).texture;
}

SDL_Surface* TextureCache::surface(const Sprite* s, Vec2 drawnPixels) {
  if (!s) return nullptr;
  return entry(s, drawnPixels, Want::Surface).surface;
}

SDL_Texture* TextureCache::upload(SDL_Surface* s) {
  if (!renderer_ || !s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  return t;
}

void TextureCache::findUniform(uint64_t sprite, Entry& e) {
  uint32_t argb = 0;
  if (!e.pixels || long(e.w) * e.h < kUniformChecked || !e.pixels->uniform(argb)) return;
  uniform_[sprite] = argb;
  e.pixels = BlitRaster::FromPixels(std::vector<uint32_t>(size_t(kUniformSide) * kUniformSide, argb),
                                    kUniformSide, kUniformSide);
  e.w = e.h = kUniformSide;
}

void TextureCache::dropTextures() {
  ++generation_;
  making_.clear();
  for (auto& [k, e] : entries_) Free(e);
  entries_.clear();
  made_.clear();
  bytes_ = 0;
}

void TextureCache::trim() {
  for (auto it = asked_.begin(); it != asked_.end();)
    it = frame_ - it->second > 2 ? asked_.erase(it) : std::next(it);
  for (auto& [k, e] : entries_) recount(e);  // a mirror may have been made since
  if (bytes_ <= budget_) return;
  // Sizes a sprite has since left behind go first (a zoom's or a punch's passing sizes), then
  // whatever was drawn longest ago; nothing drawn in the last two frames goes.
  std::map<uint64_t, long> newest;
  for (auto& [k, e] : entries_) {
    long& n = newest[std::get<0>(k)];
    n = std::max(n, e.lastUse);
  }
  std::vector<std::pair<std::pair<bool, long>, Key>> order;
  for (auto& [k, e] : entries_)
    if (frame_ - e.lastUse > (e.awaited ? kAwaitedFrames : 2))
      order.push_back({{e.lastUse >= newest[std::get<0>(k)], e.lastUse}, k});
  std::sort(order.begin(), order.end());
  for (auto& [rank, k] : order) {
    if (bytes_ <= budget_) break;
    auto it = entries_.find(k);
    bytes_ -= it->second.bytes;
    Free(it->second);
    entries_.erase(it);
  }
}

}  // namespace eng
