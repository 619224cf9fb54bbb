#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/premultiplied.h"
#include "engine/render/software_blit.h"

namespace eng {
namespace {

using namespace premultiplied;

// A convex polygon's edges, each from its upper to its lower end, and which side is inside.
// Every edge is evaluated from its endpoints in that one order and a pixel centre on an edge
// belongs to the polygon on its right, so two polygons sharing an edge (the triangles of a
// fill) cover each pixel once.
struct Edges {
  struct Edge {
    double x, y, dxdy, yEnd;
    bool lower;  // the inside is to the right: this edge bounds the span from the left
  };
  Edge e[8];
  int n = 0;
  Edges(const double (*p)[2], int count) {
    for (int i = 0; i < count; ++i) {
      const double* a = p[i];
      const double* b = p[(i + 1) % count];
      if (a[1] == b[1]) continue;  // horizontal: the row range takes care of it
      const double* top = a[1] < b[1] ? a : b;
      const double* bot = a[1] < b[1] ? b : a;
      double side = 0;
      for (int k = 0; k < count && side == 0; ++k)
        side = (bot[0] - top[0]) * (p[k][1] - top[1]) - (bot[1] - top[1]) * (p[k][0] - top[0]);
      e[n++] = {top[0], top[1], (bot[0] - top[0]) / (bot[1] - top[1]), bot[1], side < 0};
    }
  }
  // The columns of the row whose centres (cy) lie inside.
  bool span(double cy, int& x0, int& x1) const {
    double lo = -1e18, hi = 1e18;
    for (int i = 0; i < n; ++i) {
      if (cy < e[i].y || cy >= e[i].yEnd) continue;
      double x = e[i].x + (cy - e[i].y) * e[i].dxdy;
      if (e[i].lower)
        lo = std::max(lo, x);
      else
        hi = std::min(hi, x);
    }
    if (lo <= -1e17 || hi >= 1e17) return false;
    x0 = int(std::ceil(std::max(lo, -1e9) - 0.5));
    x1 = int(std::ceil(std::min(hi, 1e9) - 0.5));
    return x1 > x0;
  }
};

struct Tint {
  bool plain;
  uint32_t f[4];
  explicit Tint(const uint8_t t[4])
      : plain(t[0] == 255 && t[1] == 255 && t[2] == 255 && t[3] == 255),
        f{Div255(uint32_t(t[2]) * t[3]), Div255(uint32_t(t[1]) * t[3]), Div255(uint32_t(t[0]) * t[3]), t[3]} {
  }
  uint32_t solid() const { return (f[3] << 24) | (f[2] << 16) | (f[1] << 8) | f[0]; }
};

// One coordinate of the sampling along a row: at pixel i of the row it is (start + i * step) in
// 16.16, held to [lo, hi) in whole raster pixels.
struct Step {
  int64_t start, step;
  int lo, hi;
  int at(int i) const { return std::clamp(int((start + step * i) >> 16), lo, hi - 1); }
  // The pixels i in [i0, i1) of the row whose samples need no holding.
  void inside(int& i0, int& i1) const {
    int64_t first = int64_t(lo) << 16, last = (int64_t(hi) << 16) - 1;  // the 16.16 values inside
    if (step == 0) {
      if (start < first || start > last) i1 = i0;
      return;
    }
    // start + i * step within [first, last], solved for i.
    int64_t from = step > 0 ? CeilDiv(first - start, step) : CeilDiv(last - start, step);
    int64_t to = step > 0 ? FloorDiv(last - start, step) : FloorDiv(first - start, step);
    i0 = int(std::clamp<int64_t>(from, i0, i1));
    i1 = int(std::clamp<int64_t>(to + 1, i0, i1));
  }
  static int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
  static int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }
};

constexpr int kPiece = 256;

// An unturned picture scaled (u follows x alone, v follows y alone): every row samples one raster
// row through the same columns, so the columns are worked out once per span and only the part
// of the row that is not clear is sampled; its opaque run is copied straight to the target.
// Samples are exactly those of the general path.
class ScaledRows {
 public:
  ScaledRows(const BlitRaster& r, int sx0, int sx1, int sy0, int sy1, int64_t dU, const Tint& t)
      : r_(r), sx0_(sx0), sx1_(sx1), sy0_(sy0), sy1_(sy1), dU_(dU), t_(t) {}
  // Pixels [a, b) of a row whose samples step from pixel `from`, where u is U and v is V.
  void row(uint32_t* d, int from, int a, int b, int64_t U, int64_t V) {
    if (a != a_ || b != b_ || from != from_ || U != U_) {
      cols_.resize(size_t(b - a));
      for (int x = a; x < b; ++x)
        cols_[size_t(x - a)] = std::clamp(int((U + dU_ * (x - from)) >> 16), sx0_, sx1_ - 1);
      a_ = a;
      b_ = b;
      from_ = from;
      U_ = U;
    }
    int ry = std::clamp(int(V >> 16), sy0_, sy1_ - 1);
    const uint32_t* src = r_.row(ry, false);
    const BlitRaster::Span& sp = r_.span(ry, false);
    int lo = 0, hi = 0, olo = 0, ohi = 0;
    range(sp.x0, sp.x1, lo, hi);
    if (lo >= hi) return;
    d += a;
    if (t_.plain) range(sp.o0, sp.o1, olo, ohi);
    olo = std::clamp(olo, lo, hi);
    ohi = std::clamp(ohi, olo, hi);
    if (ohi - olo < 16) olo = ohi = hi;  // too short to be worth its own loop
    blend(src, d, lo, olo);
    for (int i = olo; i < ohi; ++i) d[i] = src[cols_[size_t(i)]];
    blend(src, d, ohi, hi);
  }

 private:
  const BlitRaster& r_;
  int sx0_, sx1_, sy0_, sy1_;
  int64_t dU_;
  const Tint& t_;
  std::vector<int> cols_;  // the columns of pixels [a_, b_)
  int a_ = 0, b_ = 0, from_ = 0;
  int64_t U_ = 0;
  // The pixels [lo, hi) of the span whose columns fall in [c0, c1): columns run one way.
  void range(int c0, int c1, int& lo, int& hi) const {
    auto below = [&](int c) {
      return dU_ >= 0 ? std::partition_point(cols_.begin(), cols_.end(), [c](int x) { return x < c; })
                      : std::partition_point(cols_.begin(), cols_.end(), [c](int x) { return x >= c; });
    };
    int i0 = int((dU_ >= 0 ? below(c0) : below(c1)) - cols_.begin());
    int i1 = int((dU_ >= 0 ? below(c1) : below(c0)) - cols_.begin());
    lo = i0;
    hi = std::max(i0, i1);
  }
  void blend(const uint32_t* src, uint32_t* d, int from, int to) const {
    uint32_t row[kPiece];
    for (int x = from; x < to; x += kPiece) {
      int count = std::min(kPiece, to - x);
      for (int i = 0; i < count; ++i) row[i] = src[cols_[size_t(x + i)]];
      if (t_.plain)
        BlendRow(row, d + x, count);
      else
        BlendRowTinted(row, d + x, count, t_.f);
    }
  }
};

// Pixels [from, from + n) of a row sampled nearest into out. Only the ends of a row can fall
// outside the source part, so the middle is read without holding, straight along one raster
// row when the row runs along the raster's.
void SampleRow(const uint32_t* pix, int stride, const Step& u, const Step& v, int from, int n,
               uint32_t* out) {
  int i0 = from, i1 = from + n;
  u.inside(i0, i1);
  v.inside(i0, i1);
  int i = from;
  for (; i < i0; ++i) *out++ = pix[size_t(v.at(i)) * stride + u.at(i)];
  if (i < i1) {
    int64_t U = u.start + u.step * i, V = v.start + v.step * i;
    if (v.step == 0) {
      const uint32_t* src = pix + size_t(V >> 16) * stride;
      for (; i < i1; ++i, U += u.step) *out++ = src[U >> 16];
    } else {
      for (; i < i1; ++i, U += u.step, V += v.step) *out++ = pix[size_t(V >> 16) * stride + size_t(U >> 16)];
    }
  }
  for (; i < from + n; ++i) *out++ = pix[size_t(v.at(i)) * stride + u.at(i)];
}

}  // namespace

void BlitPolygon(const BlitRaster* raster, BlitRect src, const float (*poly)[2], int n, const float map[6],
                 SDL_Surface* target, BlitRect clip, const uint8_t tint[4]) {
  if (!target || n < 3 || n > 8 || tint[3] == 0) return;
  double p[8][2];
  double ymin = 1e18, ymax = -1e18;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(poly[i][0]) || !std::isfinite(poly[i][1])) return;
    p[i][0] = poly[i][0];
    p[i][1] = poly[i][1];
    ymin = std::min(ymin, p[i][1]);
    ymax = std::max(ymax, p[i][1]);
  }
  int cx0 = std::max(clip.x, 0), cx1 = std::min(clip.x + clip.w, target->w);
  int cy0 = std::max(clip.y, 0), cy1 = std::min(clip.y + clip.h, target->h);
  // Rows whose centres are inside [ymin, ymax), clipped first so far-off corners cost nothing.
  int y0 = int(std::max<double>(cy0, std::ceil(std::max(ymin, -1e9) - 0.5)));
  int y1 = int(std::min<double>(cy1, std::ceil(std::min(ymax, 1e9) - 0.5)));
  if (cx1 <= cx0 || y1 <= y0) return;
  Tint t(tint);
  int sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
  const uint32_t* pix = nullptr;
  int stride = 0;
  if (raster) {
    sx0 = std::clamp(src.x, 0, raster->width());
    sy0 = std::clamp(src.y, 0, raster->height());
    sx1 = std::clamp(src.x + src.w, sx0, raster->width());
    sy1 = std::clamp(src.y + src.h, sy0, raster->height());
    if (sx1 <= sx0 || sy1 <= sy0) return;
    pix = raster->row(0, false);
    stride = raster->width();
  }
  const Edges edges(p, n);
  const int64_t dU = std::llround(double(map[0]) * 65536.0), dV = std::llround(double(map[3]) * 65536.0);
  const uint32_t solid = t.solid();
  uint8_t* base = static_cast<uint8_t*>(target->pixels);
  std::optional<ScaledRows> scaled;
  if (raster && map[1] == 0 && map[3] == 0) scaled.emplace(*raster, sx0, sx1, sy0, sy1, dU, t);
  for (int ty = y0; ty < y1; ++ty) {
    int a = 0, b = 0;
    if (!edges.span(ty + 0.5, a, b)) continue;
    // Samples step from the row's first pixel on the target, wherever the clip starts, so a
    // picture drawn again in pieces (the tiles of a kept backdrop) gets the same pixels.
    const int from = std::max(a, 0);
    a = std::max(a, cx0);
    b = std::min(b, cx1);
    if (b <= a) continue;
    uint32_t* d = reinterpret_cast<uint32_t*>(base + size_t(ty) * target->pitch);
    if (!raster) {
      if ((solid >> 24) == 255)
        std::fill(d + a, d + b, solid);
      else
        for (int x = a; x < b; ++x) d[x] = Over(solid, d[x]);
      continue;
    }
    // u = map[0] x + map[1] y + map[2], v = map[3] x + map[4] y + map[5], at pixel centres, in
    // 16.16 fixed point; samples are held inside the source part, so an edge never reads past it.
    double cx = from + 0.5, cyd = ty + 0.5;
    const Step u{std::llround((map[0] * cx + map[1] * cyd + map[2]) * 65536.0), dU, sx0, sx1};
    const Step v{std::llround((map[3] * cx + map[4] * cyd + map[5]) * 65536.0), dV, sy0, sy1};
    if (scaled) {
      scaled->row(d, from, a, b, u.start, v.start);
      continue;
    }
    // Sampled a piece at a time into a row of pixels, then blended four at a time.
    uint32_t row[kPiece];
    for (int x = a; x < b; x += kPiece) {
      int count = std::min(kPiece, b - x);
      SampleRow(pix, stride, u, v, x - from, count, row);
      if (t.plain)
        BlendRow(row, d + x, count);
      else
        BlendRowTinted(row, d + x, count, t.f);
    }
  }
}

bool AffineFromTriangle(const float pos[3][2], const float uv[3][2], float map[6]) {
  // Solve uv = M * (x, y, 1) from three point pairs.
  double x1 = pos[1][0] - pos[0][0], y1 = pos[1][1] - pos[0][1];
  double x2 = pos[2][0] - pos[0][0], y2 = pos[2][1] - pos[0][1];
  double det = x1 * y2 - x2 * y1;
  if (std::fabs(det) < 1e-9) return false;
  for (int c = 0; c < 2; ++c) {
    double d1 = uv[1][c] - uv[0][c], d2 = uv[2][c] - uv[0][c];
    double gx = (d1 * y2 - d2 * y1) / det, gy = (x1 * d2 - x2 * d1) / det;
    map[3 * c] = float(gx);
    map[3 * c + 1] = float(gy);
    map[3 * c + 2] = float(uv[0][c] - gx * pos[0][0] - gy * pos[0][1]);
  }
  return true;
}

}  // namespace eng
