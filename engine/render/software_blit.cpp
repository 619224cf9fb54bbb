#include "engine/render/software_blit.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/premultiplied.h"

namespace eng {
namespace {
using namespace premultiplied;

// Most pixels of a picture are opaque or clear, which premultiplying leaves as they are.
void PremultiplyRow(const uint32_t* in, uint32_t* out, int n) {
  for (int x = 0; x < n; ++x) {
    uint32_t p = in[x], a = p >> 24;
    out[x] = a == 255 ? p : a == 0 ? 0 : Premultiply(p);
  }
}

BlitRaster::Span SpanOf(const uint32_t* p, int w) {
  BlitRaster::Span s;
  int x0 = 0, x1 = w;
  while (x0 < w && (p[x0] >> 24) == 0) ++x0;
  while (x1 > x0 && (p[x1 - 1] >> 24) == 0) --x1;
  s.x0 = uint16_t(x0);
  s.x1 = uint16_t(x1);
  // The longest opaque run: copied, not blended.
  int best = 0, bestAt = x0;
  for (int x = x0; x < x1;) {
    if ((p[x] >> 24) != 255) {
      ++x;
      continue;
    }
    int start = x;
    while (x < x1 && (p[x] >> 24) == 255) ++x;
    if (x - start > best) {
      best = x - start;
      bestAt = start;
    }
  }
  s.o0 = uint16_t(bestAt);
  s.o1 = uint16_t(bestAt + best);
  return s;
}

}  // namespace

std::unique_ptr<BlitRaster> BlitRaster::FromSurface(SDL_Surface* surf) {
  if (!surf || surf->format->format != SDL_PIXELFORMAT_ARGB8888 || surf->w > 65535 || surf->w <= 0 ||
      surf->h <= 0)
    return nullptr;
  auto r = std::make_unique<BlitRaster>();
  r->w_ = surf->w;
  r->h_ = surf->h;
  r->pixels_.resize(size_t(r->w_) * r->h_);
  r->spans_.resize(r->h_);
  if (SDL_MUSTLOCK(surf)) SDL_LockSurface(surf);
  for (int y = 0; y < r->h_; ++y) {
    const uint32_t* in =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surf->pixels) + y * surf->pitch);
    uint32_t* out = r->pixels_.data() + size_t(y) * r->w_;
    PremultiplyRow(in, out, r->w_);
    r->spans_[y] = SpanOf(out, r->w_);
  }
  if (SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
  r->findOpaque();
  return r;
}

std::unique_ptr<BlitRaster> BlitRaster::FromPixels(std::vector<uint32_t> argb, int w, int h) {
  if (w <= 0 || h <= 0 || w > 65535 || argb.size() != size_t(w) * size_t(h)) return nullptr;
  auto r = std::make_unique<BlitRaster>();
  r->w_ = w;
  r->h_ = h;
  r->pixels_ = std::move(argb);
  r->spans_.resize(h);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = r->pixels_.data() + size_t(y) * w;
    PremultiplyRow(row, row, w);
    r->spans_[y] = SpanOf(row, w);
  }
  r->findOpaque();
  return r;
}

bool BlitRaster::uniform(uint32_t& argb) const {
  if (!opaque_ || pixels_.empty()) return false;
  argb = pixels_[0];
  return std::all_of(pixels_.begin(), pixels_.end(), [c = argb](uint32_t p) { return p == c; });
}

void BlitRaster::findOpaque() {
  opaque_ =
      std::all_of(spans_.begin(), spans_.end(), [this](const Span& s) { return s.o0 == 0 && s.o1 == w_; });
}

void BlitRaster::makeMirror() const {
  if (!mirrored_.empty()) return;
  mirrored_.resize(pixels_.size());
  mirroredSpans_.resize(spans_.size());
  for (int y = 0; y < h_; ++y) {
    const uint32_t* in = pixels_.data() + size_t(y) * w_;
    std::reverse_copy(in, in + w_, mirrored_.data() + size_t(y) * w_);
    const Span& s = spans_[y];
    mirroredSpans_[y] = {uint16_t(w_ - s.x1), uint16_t(w_ - s.x0), uint16_t(w_ - s.o1), uint16_t(w_ - s.o0)};
  }
}

const uint32_t* BlitRaster::row(int y, bool mirrored) const {
  if (mirrored) makeMirror();
  return (mirrored ? mirrored_ : pixels_).data() + size_t(y) * w_;
}

const BlitRaster::Span& BlitRaster::span(int y, bool mirrored) const {
  if (mirrored) makeMirror();
  return (mirrored ? mirroredSpans_ : spans_)[y];
}

void BlitPremultiplied(const BlitRaster& r, BlitRect src, SDL_Surface* target, BlitRect clip, int x, int y,
                       bool flipX, bool flipY, const uint8_t tint[4]) {
  // The source part inside the raster, then the destination inside the clip and the target.
  int sx0 = std::max(src.x, 0), sy0 = std::max(src.y, 0);
  int sx1 = std::min(src.x + src.w, r.width()), sy1 = std::min(src.y + src.h, r.height());
  if (sx1 <= sx0 || sy1 <= sy0) return;
  x += flipX ? src.x + src.w - sx1 : sx0 - src.x;
  y += flipY ? src.y + src.h - sy1 : sy0 - src.y;
  int w = sx1 - sx0, h = sy1 - sy0;
  int cx0 = std::max({clip.x, 0, x}), cy0 = std::max({clip.y, 0, y});
  int cx1 = std::min({clip.x + clip.w, target->w, x + w}),
      cy1 = std::min({clip.y + clip.h, target->h, y + h});
  if (cx1 <= cx0 || cy1 <= cy0) return;
  if (tint[3] == 0) return;
  // In the (maybe mirrored) raster: the first column drawn, and the row of each target row.
  int col0 = flipX ? (r.width() - sx1) + (cx0 - x) : sx0 + (cx0 - x);
  int n = cx1 - cx0;
  bool plain = tint[0] == 255 && tint[1] == 255 && tint[2] == 255 && tint[3] == 255;
  uint32_t f[4] = {Div255(uint32_t(tint[2]) * tint[3]), Div255(uint32_t(tint[1]) * tint[3]),
                   Div255(uint32_t(tint[0]) * tint[3]), tint[3]};
  uint8_t* base = static_cast<uint8_t*>(target->pixels);
  const uint32_t* pixels = r.row(0, flipX);
  const BlitRaster::Span* spans = &r.span(0, flipX);
  // Rows are a pitch apart, too far for the hardware prefetcher: ask for the first ones at
  // once and keep a few rows ahead, or most rows start with a cache miss.
  auto prefetch = [&](int ty) {
    const uint8_t* p = base + size_t(ty) * target->pitch + size_t(cx0) * 4;
    __builtin_prefetch(p, 1);
    __builtin_prefetch(p + size_t(n - 1) * 4, 1);
  };
  constexpr int kAhead = 8;
  for (int ty = cy0; ty < std::min(cy1, cy0 + kAhead); ++ty) prefetch(ty);
  for (int ty = cy0; ty < cy1; ++ty) {
    if (ty + kAhead < cy1) prefetch(ty + kAhead);
    int ry = flipY ? sy1 - 1 - (ty - y) : sy0 + (ty - y);
    const BlitRaster::Span& sp = spans[ry];
    int a = std::max<int>(col0, sp.x0), b = std::min<int>(col0 + n, sp.x1);
    if (a >= b) continue;
    const uint32_t* s = pixels + size_t(ry) * r.width();
    // d[i] is under raster column col0 + i.
    uint32_t* d = reinterpret_cast<uint32_t*>(base + size_t(ty) * target->pitch) + cx0;
    if (!plain) {
      BlendRowTinted(s + a, d + (a - col0), b - a, f);
      continue;
    }
    int o0 = std::clamp<int>(sp.o0, a, b), o1 = std::clamp<int>(sp.o1, o0, b);
    if (o1 - o0 < 16) {  // blending an opaque pixel copies it; a short copy is not worth a call
      BlendRow(s + a, d + (a - col0), b - a);
      continue;
    }
    // Blending an opaque pixel writes it as a copy would, so the edges grow into the opaque run
    // to whole groups of four for the vector loop.
    int l = std::min(b, a + ((o0 - a + 3) & ~3));
    int rr = std::max(l, b - ((b - o1 + 3) & ~3));
    BlendRow(s + a, d + (a - col0), l - a);
    if (rr > l) std::memcpy(d + (l - col0), s + l, size_t(rr - l) * 4);
    BlendRow(s + rr, d + (rr - col0), b - rr);
  }
}

bool BlitCoversTarget(const BlitRaster& r, BlitRect src, const SDL_Surface* target, BlitRect clip, int x,
                      int y, bool flipX, bool flipY) {
  if (clip.x > 0 || clip.y > 0 || clip.x + clip.w < target->w || clip.y + clip.h < target->h) return false;
  // The same part and placement as BlitPremultiplied takes.
  int sx0 = std::max(src.x, 0), sy0 = std::max(src.y, 0);
  int sx1 = std::min(src.x + src.w, r.width()), sy1 = std::min(src.y + src.h, r.height());
  if (sx1 <= sx0 || sy1 <= sy0) return false;
  x += flipX ? src.x + src.w - sx1 : sx0 - src.x;
  y += flipY ? src.y + src.h - sy1 : sy0 - src.y;
  if (x > 0 || y > 0 || x + (sx1 - sx0) < target->w || y + (sy1 - sy0) < target->h) return false;
  int col0 = flipX ? (r.width() - sx1) - x : sx0 - x;
  for (int ty = 0; ty < target->h; ++ty) {
    const BlitRaster::Span& sp = r.span(flipY ? sy1 - 1 - (ty - y) : sy0 + (ty - y), flipX);
    if (sp.o0 > col0 || sp.o1 < col0 + target->w) return false;
  }
  return true;
}

void BlitTransformed(const BlitRaster& r, BlitRect src, SDL_Surface* target, BlitRect clip, const float o[2],
                     const float e1[2], const float e2[2], const uint8_t tint[4]) {
  if (src.w <= 0 || src.h <= 0) return;
  float det = e1[0] * e2[1] - e1[1] * e2[0];
  if (std::fabs(det) < 1e-6f) return;
  // Target offset from the origin to (a, b) in 0..1 of the part: the inverse of [e1 e2].
  float ia = e2[1] / det, ib = -e2[0] / det, ja = -e1[1] / det, jb = e1[0] / det;
  const float map[6] = {ia * src.w, ib * src.w, src.x - (ia * o[0] + ib * o[1]) * src.w,
                        ja * src.h, jb * src.h, src.y - (ja * o[0] + jb * o[1]) * src.h};
  const float corners[4][2] = {{o[0], o[1]},
                               {o[0] + e1[0], o[1] + e1[1]},
                               {o[0] + e1[0] + e2[0], o[1] + e1[1] + e2[1]},
                               {o[0] + e2[0], o[1] + e2[1]}};
  BlitPolygon(&r, src, corners, 4, map, target, clip, tint);
}

}  // namespace eng
