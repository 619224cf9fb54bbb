#include "engine/render/texture_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/render/sprite.h"

namespace eng {
namespace {
constexpr int kMaxSide = 4096;
bool IsSvgFile(const Sprite* s) {
  const std::string& f = s->file();
  if (!f.empty()) return f.size() > 4 && f.compare(f.size() - 4, 4, ".svg") == 0;
  return s->bytes().find("<svg") != std::string::npos;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, bool smooth) : renderer_(renderer), smooth_(smooth) {}

TextureCache::~TextureCache() {
  for (auto& [k, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
  }
}

SDL_Surface* TextureCache::rasterise(const Sprite* s, int w, int h) {
  ++rasterisations_;
  SDL_Surface* raw = nullptr;
  if (s->solid()) {
    raw = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (raw) {
      Color c = s->solidColor();
      SDL_FillRect(raw, nullptr,
                   SDL_MapRGBA(raw->format, Uint8(c.r * 255 + 0.5f), Uint8(c.g * 255 + 0.5f), Uint8(c.b * 255 + 0.5f),
                               Uint8(c.a * 255 + 0.5f)));
    }
    return raw;
  }
  std::string bytes = s->bytes();
  if (bytes.empty() && !Paths::ReadFile(s->file(), bytes)) {
    Log::Error("Sprite \"" + s->name() + "\": cannot read " + s->file());
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  raw = IsSvgFile(s) ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!raw) {
    Log::Error("Sprite \"" + s->name() + "\": " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return conv;
}

TextureCache::Entry& TextureCache::entry(const Sprite* s, Vec2 drawn, bool wantSurface) {
  int key = 0, w = 0, h = 0;
  Vec2 natural = s->size();
  if (s->solid()) {
    w = h = 4;
  } else if (IsSvgFile(s)) {
    float scale = std::max(std::fabs(drawn.x) / std::max(natural.x, 1.0f), std::fabs(drawn.y) / std::max(natural.y, 1.0f));
    scale = std::clamp(scale, 1.0f / 256, kMaxSide / std::max(natural.x, natural.y));
    w = std::clamp(static_cast<int>(std::lround(natural.x * scale)), 1, kMaxSide);
    h = std::clamp(static_cast<int>(std::lround(natural.y * scale)), 1, kMaxSide);
    key = (w << 16) | h;
    Key k{s->id(), key};
    if (!entries_.count(k)) {
      // A new size: made at once for a sprite with no raster yet, or once asked for two frames
      // running; meanwhile the nearest raster this sprite has stands in.
      auto first = entries_.lower_bound({s->id(), 0});
      bool any = first != entries_.end() && std::get<0>(first->first) == s->id();
      auto asked = asked_.find(k);
      bool stable = asked != asked_.end() && asked->second >= frame_ - 1 && asked->second < frame_;
      if (asked == asked_.end() || asked->second < frame_) asked_[k] = frame_;
      if (any && !stable) {
        Entry* best = nullptr;
        for (auto it = first; it != entries_.end() && std::get<0>(it->first) == s->id(); ++it)
          if (!best || std::abs(it->second.w - w) < std::abs(best->w - w)) best = &it->second;
        if (best->texture && (!wantSurface || best->surface)) {
          best->lastUse = frame_;
          return *best;
        }
      }
      asked_.erase(k);
    }
  } else {
    w = static_cast<int>(natural.x);
    h = static_cast<int>(natural.y);
  }
  Entry& e = entries_[{s->id(), key}];
  e.lastUse = frame_;
  if (e.texture && (!wantSurface || e.surface)) return e;
  SDL_Surface* surf = rasterise(s, w, h);
  if (!surf) return e;
  if (!e.texture && renderer_) {
    e.texture = SDL_CreateTextureFromSurface(renderer_, surf);
    if (e.texture) {
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    } else {
      Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
    }
  }
  if (keepPixels_ && !e.pixels) e.pixels = BlitRaster::FromSurface(surf);
  e.w = surf->w;
  e.h = surf->h;
  if (wantSurface) {
    if (e.surface) SDL_FreeSurface(e.surface);
    e.surface = surf;
  } else {
    SDL_FreeSurface(surf);
  }
  return e;
}

TextureCache::Raster TextureCache::texture(const Sprite* s, Vec2 drawnPixels) {
  if (!s) return {};
  Entry& e = entry(s, drawnPixels, false);
  return {e.texture, e.w, e.h, e.pixels.get()};
}

SDL_Surface* TextureCache::surface(const Sprite* s, Vec2 drawnPixels) {
  if (!s) return nullptr;
  return entry(s, drawnPixels, true).surface;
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

void TextureCache::dropTextures() {
  ++generation_;
  for (auto& [k, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
  }
  entries_.clear();
}

void TextureCache::trim(long frame, long frames) {
  for (auto it = asked_.begin(); it != asked_.end();) it = frame - it->second > 2 ? asked_.erase(it) : std::next(it);
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame - it->second.lastUse > frames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      if (it->second.surface) SDL_FreeSurface(it->second.surface);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
