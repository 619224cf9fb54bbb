#include "engine/render/mask_compositor.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/hash.h"
#include "engine/core/run_options.h"
#include "engine/render/draw2d.h"
#include "engine/render/render_device.h"
#include "engine/render/screen.h"
#include "engine/render/software_blit.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"

namespace eng {
namespace {

// Screen point -> picture uv (0..1, origin top-left) for a quad of corners tl, tr, br, bl.
struct UvMap {
  Affine2 inv;
  explicit UvMap(const std::array<Vec2, 4>& q) {
    Vec2 ex = q[1] - q[0], ey = q[3] - q[0];
    inv = Affine2{ex.x, ex.y, ey.x, ey.y, q[0].x, q[0].y}.inverse();
  }
  Vec2 operator()(Vec2 s) const { return inv.apply(s); }
};

// A picture's pixels with nearest sampling: its surface, or while that is being made the
// blitter's premultiplied pixels of it.
struct Pixels {
  const Uint32* data = nullptr;
  int w = 0, h = 0, stride = 0;
  bool premultiplied = false;
  explicit Pixels(SDL_Surface* s) {
    if (!s) return;
    data = static_cast<const Uint32*>(s->pixels);
    w = s->w;
    h = s->h;
    stride = s->pitch / 4;
  }
  explicit Pixels(const BlitRaster* r) {
    if (!r || r->width() <= 0 || r->height() <= 0) return;
    data = r->row(0, false);
    w = r->width();
    h = r->height();
    stride = w;
    premultiplied = true;
  }
  // ARGB, 0 outside.
  Uint32 at(Vec2 uv) const {
    if (!data || uv.x < 0 || uv.y < 0 || uv.x >= 1 || uv.y >= 1) return 0;
    int x = std::min(w - 1, static_cast<int>(uv.x * w)), y = std::min(h - 1, static_cast<int>(uv.y * h));
    Uint32 c = data[y * stride + x];
    Uint32 a = c >> 24;
    if (!premultiplied || a == 255) return c;
    if (a == 0) return 0;
    auto un = [a](Uint32 v) { return std::min<Uint32>(255, (v * 255 + a / 2) / a); };
    return (a << 24) | (un((c >> 16) & 255) << 16) | (un((c >> 8) & 255) << 8) | un(c & 255);
  }
};

// The surface a masked picture or a mask is composed from. In a window a first surface is made
// off the main thread; meanwhile (`standIn` is set) a picture is composed from the pixels it is
// drawn with, and a mask without one masks nothing.
Pixels SurfaceOf(TextureCache& cache, const Sprite* s, Vec2 size, bool& standIn) {
  if (SDL_Surface* surface = cache.surface(s, size)) return Pixels(surface);
  standIn = true;
  return Pixels(cache.standIn(s));
}

Vec2 QuadPixels(const std::array<Vec2, 4>& q, float ps) {
  return {(q[1] - q[0]).length() * ps, (q[3] - q[0]).length() * ps};
}

// Composing samples a picture by uv, so any raster of it will do: the size asked for goes up in
// steps of a quarter octave, so a picture that squashes and stretches (a cart's items hopping
// with it) keeps one raster instead of having one made at each size it passes through.
Vec2 SteppedPixels(const Sprite* s, const std::array<Vec2, 4>& q, float ps) {
  Vec2 px = QuadPixels(q, ps), n = s->size();
  float scale = std::max(px.x / std::max(n.x, 1.0f), px.y / std::max(n.y, 1.0f));
  if (!(scale > 0)) return px;
  float stepped = std::exp2(std::ceil(std::log2(scale) * 4 - 1e-3f) / 4);
  return {n.x * stepped, n.y * stepped};
}

}  // namespace

Vec2 MaskCompositor::RasterSize(const Sprite* s, const std::array<Vec2, 4>& q, float ps) {
  return SteppedPixels(s, q, ps);
}

MaskCompositor::~MaskCompositor() { dropTextures(); }

void MaskCompositor::dropTextures() {
  for (auto& [k, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

void MaskCompositor::endFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

void MaskCompositor::draw(ObjHandle owner, const Sprite* s, const std::array<Vec2, 4>& q, Color tint,
                          const std::vector<MaskShape>& masks, bool inside) {
  SDL_Renderer* r = device_.renderer();
  if (!r || !s || tint.a <= 0) return;
  float ps = device_.pixelScale();

  // The part of the screen the picture covers.
  float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
  for (auto& p : q) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  x0 = std::max(x0, 0.0f);
  y0 = std::max(y0, 0.0f);
  x1 = std::min(x1, float(Screen::width()));
  y1 = std::min(y1, float(Screen::height()));
  if (x1 <= x0 || y1 <= y0) return;
  // Every place in the signature is taken from the covered part's corner: a picture that moves
  // with its mask (items in a cart that hops) composes the same pixels, so they are drawn where
  // it now is rather than composed again. Places are rounded to 1/64 pixel, under what nearest
  // sampling can show.
  const Vec2 at{x0, y0};
  auto place = [&](Vec2 p, uint64_t h) {
    int32_t v[2] = {int32_t(std::lround((p.x - at.x) * 64)), int32_t(std::lround((p.y - at.y) * 64))};
    return Fnv1a(v, sizeof(v), h);
  };
  uint64_t sig = kFnvOffset;
  for (const Vec2& p : q) sig = place(p, sig);
  sig = place({x1, y1}, sig);
  sig = Fnv1a(&tint, sizeof(tint), sig);
  uint64_t id = s->id();
  sig = Fnv1a(&id, sizeof(id), sig);
  sig = Fnv1a(&inside, sizeof(inside), sig);
  for (auto& m : masks) {
    uint64_t mid = m.sprite ? m.sprite->id() : 0;
    sig = Fnv1a(&mid, sizeof(mid), sig);
    for (const Vec2& p : m.corners) sig = place(p, sig);
    sig = Fnv1a(&m.cutoff, sizeof(m.cutoff), sig);
  }
  uint64_t key = (uint64_t(owner.index) << 32) | owner.generation;
  Entry& e = entries_[key];
  e.used = true;
  if (e.signature != sig || (!e.texture && !e.pixels) || e.standIn) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    e.pixels.reset();
    e.signature = sig;
    ++compositions_;
    int bw = std::max(1, static_cast<int>(std::ceil((x1 - x0) * ps)));
    int bh = std::max(1, static_cast<int>(std::ceil((y1 - y0) * ps)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return;
    TextureCache& cache = device_.textures();
    e.standIn = false;
    Pixels pic = SurfaceOf(cache, s, SteppedPixels(s, q, ps), e.standIn);
    std::vector<std::pair<UvMap, Pixels>> shapes;
    std::vector<Uint32> cut;
    for (auto& m : masks) {
      if (!m.sprite) continue;
      Pixels shape = SurfaceOf(cache, m.sprite, SteppedPixels(m.sprite, m.corners, ps), e.standIn);
      if (!shape.data) continue;
      shapes.emplace_back(UvMap(m.corners), shape);
      cut.push_back(static_cast<Uint32>(Clamp01(m.cutoff) * 255.0f));
    }
    UvMap uv(q);
    const float tr = Clamp01(tint.r), tg = Clamp01(tint.g), tb = Clamp01(tint.b), ta = Clamp01(tint.a);
    Uint32* dst = static_cast<Uint32*>(out->pixels);
    int stride = out->pitch / 4;
    for (int y = 0; y < bh; ++y) {
      for (int x = 0; x < bw; ++x) {
        Vec2 sp{x0 + (x + 0.5f) / ps, y0 + (y + 0.5f) / ps};
        Uint32 c = pic.at(uv(sp));
        Uint32 a = c >> 24;
        if (a) {
          bool in = false;
          for (size_t i = 0; i < shapes.size() && !in; ++i)
            in = (shapes[i].second.at(shapes[i].first(sp)) >> 24) > cut[i];
          if (in != inside) a = 0;
        }
        if (!a) {
          dst[y * stride + x] = 0;
          continue;
        }
        Uint32 na = static_cast<Uint32>(a * ta + 0.5f);
        Uint32 nr = static_cast<Uint32>(((c >> 16) & 255) * tr + 0.5f);
        Uint32 ng = static_cast<Uint32>(((c >> 8) & 255) * tg + 0.5f);
        Uint32 nb = static_cast<Uint32>((c & 255) * tb + 0.5f);
        dst[y * stride + x] = (na << 24) | (nr << 16) | (ng << 8) | nb;
      }
    }
    if (device_.software())
      e.pixels = BlitRaster::FromSurface(out);
    else
      e.texture = device_.textures().upload(out);
    SDL_FreeSurface(out);
    e.w = x1 - x0;
    e.h = y1 - y0;
  }
  if (!e.texture && !e.pixels) return;
  e.x = x0;
  e.y = y0;
  Draw2D d(device_);
  d.texture(e.texture, e.pixels.get(),
            {Vec2{e.x, e.y}, Vec2{e.x + e.w, e.y}, Vec2{e.x + e.w, e.y + e.h}, Vec2{e.x, e.y + e.h}},
            Color::white());
}

}  // namespace eng
