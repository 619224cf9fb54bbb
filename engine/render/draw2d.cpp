/*
 * Paints sprites, triangles and plain fills given in screen pixels, either by asking SDL's
 * renderer or by blending into the software renderer's surface. The constructor settles which, and
 * reads the scale, offset and clip that the software path uses for every later call. There, a quad
 * goes through rasterQuad, which copies rows when size and angle allow and otherwise samples
 * through an affine map; fills and loose triangles go through polygon. Both report what they touch
 * to the device's DrawnTiles before writing, so a new software path must do so too.
 */
#include "engine/render/draw2d.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/render/drawn_tiles.h"
#include "engine/render/render_device.h"
#include "engine/render/software_blit.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"

namespace eng {
namespace {
// Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. The clamp
// keeps out-of-range colours from wrapping round.
Uint8 Byte(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
constexpr float kEps = 0.01f;

// A map of screen pixels to raster pixels, made to take target pixels (x = ox + screen x * k).
void ToTargetMap(const float in[6], float ox, float oy, float k, float out[6]) {
  // A target pixel t stands for screen point (t - o) / k, so the slopes shrink by k and the offset
  // gives up the origin's share. With k = 2, ox = 10 and a map u = x, target 30 gives 30 * 0.5 - 5
  // = 10, which is screen x 10.
  for (int r = 0; r < 2; ++r) {
    const float* a = in + 3 * r;
    out[3 * r] = a[0] / k;
    out[3 * r + 1] = a[1] / k;
    out[3 * r + 2] = a[2] - (a[0] * ox + a[1] * oy) / k;
  }
}

// The strict comparisons turn mirrored quads away: SDL_RenderCopyF takes a plain rectangle, while
// the geometry path ties each uv to its corner and so mirrors by itself.
bool AxisAligned(const std::array<Vec2, 4>& q) {
  return std::fabs(q[0].y - q[1].y) < kEps && std::fabs(q[0].x - q[3].x) < kEps && q[1].x > q[0].x &&
         q[3].y > q[0].y;
}
}  // namespace

// The view is read once, here, so an instance suits only the target and scale the device had when
// it was made.
Draw2D::Draw2D(RenderDevice& device) : device_(device) {
  RenderDevice::SoftwareView v;
  software_ = device_.softwareView(v);
  if (software_) {
    SDL_RenderFlush(device_.renderer());  // whatever was asked of SDL itself (a clear) lands first
    view_.target = v.target;
    view_.scale = v.scale;
    view_.x = float(v.x);
    view_.y = float(v.y);
    view_.clipX = v.x;
    view_.clipY = v.y;
    view_.clipW = v.w;
    view_.clipH = v.h;
    whole_ = view_;
  }
}

void Draw2D::marked(const float (*pts)[2], int n) {
  DrawnTiles& t = device_.drawnTiles();
  if (!t.recording() || n <= 0) return;
  float x0 = pts[0][0], x1 = x0, y0 = pts[0][1], y1 = y0;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, pts[i][0]);
    x1 = std::max(x1, pts[i][0]);
    y0 = std::min(y0, pts[i][1]);
    y1 = std::max(y1, pts[i][1]);
  }
  // A shape wholly outside the clip comes out with its ends swapped, and DrawnTiles::mark drops
  // it: a box from 120 to 150 against a clip ending at 100 becomes 120 to 100.
  t.mark(std::max(x0, float(view_.clipX)), std::max(y0, float(view_.clipY)),
         std::min(x1, float(view_.clipX + view_.clipW)), std::min(y1, float(view_.clipY + view_.clipH)));
}

// Cuts against whole_ rather than the current clip, so a second call replaces the first instead of
// nesting in it. Only the software path reads view_; SDL's own drawing is not clipped by this.
void Draw2D::clipTo(BlitRect r) {
  int x0 = std::max(whole_.clipX, r.x), y0 = std::max(whole_.clipY, r.y);
  int x1 = std::min(whole_.clipX + whole_.clipW, r.x + r.w),
      y1 = std::min(whole_.clipY + whole_.clipH, r.y + r.h);
  view_.clipX = x0;
  view_.clipY = y0;
  // A rectangle that misses the view would give a negative size; zero makes the clip empty
  // instead.
  view_.clipW = std::max(0, x1 - x0);
  view_.clipH = std::max(0, y1 - y0);
}

void Draw2D::unclip() { view_ = whole_; }

// Asks the cache for the same size as sprite() does with the full uv. The two sums, and the one in
// coversOutput, must stay alike, or callers would reason about a raster other than the one drawn.
const BlitRaster* Draw2D::drawnRaster(const Sprite* s, const std::array<Vec2, 4>& q) {
  if (!software_ || !s) return nullptr;
  float ps = device_.pixelScale();
  Vec2 drawn{(q[1] - q[0]).length() * ps, (q[3] - q[0]).length() * ps};
  return device_.textures().texture(s, drawn).pixels;
}

// Takes at most 8 corners, the room in pts. The map leads from screen pixels to raster pixels and
// is null for a plain fill, where the raster is null as well and the tint is the colour.
void Draw2D::polygon(const BlitRaster* r, const Vec2* c, int n, const float* map, Color tint) {
  float pts[8][2];
  for (int i = 0; i < n; ++i) {
    pts[i][0] = view_.x + c[i].x * view_.scale;
    pts[i][1] = view_.y + c[i].y * view_.scale;
  }
  marked(pts, n);
  float m[6] = {0, 0, 0, 0, 0, 0};
  if (map) ToTargetMap(map, view_.x, view_.y, view_.scale, m);
  SDL_Color col = ToSdl(tint);
  const uint8_t rgba[4] = {col.r, col.g, col.b, col.a};
  BlitRect src{0, 0, r ? r->width() : 0, r ? r->height() : 0};
  BlitPolygon(r, src, pts, n, m, static_cast<SDL_Surface*>(view_.target),
              {view_.clipX, view_.clipY, view_.clipW, view_.clipH}, rgba);
}

BlitRect Draw2D::partOf(const BlitRaster& t, Rect uv) {
  return {int(std::lround(uv.x * t.width())), int(std::lround(uv.y * t.height())),
          int(std::lround(uv.w * t.width())), int(std::lround(uv.h * t.height()))};
}

// Unrotated quads within a pixel of the raster part's own size are blended row by row at a
// whole target pixel: its top-left corner.
Draw2D::Upright Draw2D::upright(const std::array<Vec2, 4>& q, BlitRect src, int& x, int& y) const {
  float s = view_.scale;
  bool flat = std::fabs(q[0].y - q[1].y) < kEps && std::fabs(q[0].x - q[3].x) < kEps &&
              std::fabs(q[1].x - q[2].x) < kEps && std::fabs(q[3].y - q[2].y) < kEps;
  float w = std::fabs(q[1].x - q[0].x), h = std::fabs(q[3].y - q[0].y);
  // The quad may differ from the raster by less than one target pixel and still be copied at the
  // raster's size. At scale 2 a quad 50.4 wide covers 100.8 pixels, so a raster 100 wide is
  // copied; one 102 wide is sampled.
  if (!flat || std::fabs(w * s - src.w) >= 1 || std::fabs(h * s - src.h) >= 1) return Upright::No;
  float fx = view_.x + std::min(q[0].x, q[1].x) * s, fy = view_.y + std::min(q[0].y, q[3].y) * s;
  // Beyond this the rounded position could leave the range of int, so it is turned away before
  // lround.
  if (std::fabs(fx) > 1e8f || std::fabs(fy) > 1e8f) return Upright::FarOff;  // nowhere near the screen
  x = int(std::lround(fx));
  y = int(std::lround(fy));
  return Upright::Yes;
}

// A part of a raster onto a quad: upright ones at the raster's own size are blended row by row,
// everything else is sampled nearest through the quad's affine map.
void Draw2D::rasterQuad(const BlitRaster& t, const std::array<Vec2, 4>& q, Color tint, Rect uv) {
  BlitRect src = partOf(t, uv);
  // A part that rounds to no raster pixels has nothing to sample, and it is neither marked nor
  // counted.
  if (src.w <= 0 || src.h <= 0) return;
  {
    float s = view_.scale, pts[4][2];
    for (int i = 0; i < 4; ++i) {
      pts[i][0] = view_.x + q[size_t(i)].x * s;
      pts[i][1] = view_.y + q[size_t(i)].y * s;
    }
    marked(pts, 4);
  }
  SDL_Color c = ToSdl(tint);
  const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
  auto* target = static_cast<SDL_Surface*>(view_.target);
  BlitRect clip{view_.clipX, view_.clipY, view_.clipW, view_.clipH};
  float s = view_.scale;
  int x = 0, y = 0;
  switch (upright(q, src, x, y)) {
    case Upright::Yes:
      // Since upright() gives the top-left corner even for a mirrored quad, the mirroring has to
      // be passed on as two flags, read from the order of the corners.
      BlitPremultiplied(t, src, target, clip, x, y, q[1].x < q[0].x, q[3].y < q[0].y, rgba);
      ++device_.blitCounts().straight;
      return;
    case Upright::FarOff:
      return;
    case Upright::No:
      break;
  }
  ++device_.blitCounts().mapped;
  // Every affine transform gives a parallelogram, one map for the whole quad; anything else (a
  // projected quad) is drawn as two triangles, each with its own map.
  const float uvs[4][2] = {{float(src.x), float(src.y)},
                           {float(src.x + src.w), float(src.y)},
                           {float(src.x + src.w), float(src.y + src.h)},
                           {float(src.x), float(src.y + src.h)}};
  // `corners` is the outline to fill; a, b and cc are the three corners that fix its map. When
  // those three yield no affine map the piece is skipped.
  auto fill = [&](std::initializer_list<int> corners, int a, int b, int cc) {
    const float pos[3][2] = {{q[a].x, q[a].y}, {q[b].x, q[b].y}, {q[cc].x, q[cc].y}};
    const float uv3[3][2] = {{uvs[a][0], uvs[a][1]}, {uvs[b][0], uvs[b][1]}, {uvs[cc][0], uvs[cc][1]}};
    float map[6];
    if (!AffineFromTriangle(pos, uv3, map)) return;
    float pts[4][2];
    int n = 0;
    for (int i : corners) {
      pts[n][0] = view_.x + q[i].x * s;
      pts[n][1] = view_.y + q[i].y * s;
      ++n;
    }
    float m[6];
    ToTargetMap(map, view_.x, view_.y, s, m);
    BlitPolygon(&t, src, pts, n, m, target, clip, rgba);
  };
  // In a parallelogram both diagonals share a midpoint, so q0 + q2 equals q1 + q3. Corners (0,0)
  // (4,0) (5,3) (1,3) give a skew of 0; with (3,3) as the third corner it is -2 in x, and the quad
  // is split.
  Vec2 skew = q[0] + q[2] - q[1] - q[3];
  if (std::fabs(skew.x) > kEps || std::fabs(skew.y) > kEps) {
    fill({0, 1, 2}, 0, 1, 2);
    fill({0, 2, 3}, 0, 2, 3);
    return;
  }
  // Filled as one outline, so there is no inner diagonal where two blended triangles would meet.
  fill({0, 1, 2, 3}, 0, 1, 3);
}

void Draw2D::sprite(const Sprite* s, const std::array<Vec2, 4>& q, Color tint, Rect uv) {
  // Besides skipping empty work, this keeps the divisions by uv.w and uv.h below away from zero.
  if (tint.a <= 0.0f || uv.w <= 0 || uv.h <= 0) return;
  SDL_Renderer* r = device_.renderer();
  if (!r) return;
  float ps = device_.pixelScale();
  if (!s) {
    if (software_) {
      polygon(nullptr, q.data(), 4, nullptr, tint);
      return;
    }
    std::vector<Vec2> pos{q[0], q[1], q[2], q[0], q[2], q[3]};
    std::vector<Vec2> uvs(6);
    spriteTriangles(nullptr, pos, uvs, tint, {});
    return;
  }
  // The cache is asked for the size of the whole picture, not of the part: a quarter-wide part
  // (uv.w = 0.25) drawn 50 wide at pixel scale 2 needs a picture 50 * 2 / 0.25 = 400 pixels wide.
  Vec2 drawn{(q[1] - q[0]).length() * ps / uv.w, (q[3] - q[0]).length() * ps / uv.h};
  TextureCache::Raster t = device_.textures().texture(s, drawn);
  if (software_) {
    if (t.pixels) rasterQuad(*t.pixels, q, tint, uv);
    return;
  }
  if (!t.texture) return;
  SDL_Rect src{int(std::lround(uv.x * t.w)), int(std::lround(uv.y * t.h)), int(std::lround(uv.w * t.w)),
               int(std::lround(uv.h * t.h))};
  if (src.w <= 0 || src.h <= 0) return;
  SDL_Color c = ToSdl(tint);
  if (AxisAligned(q)) {
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture, c.a);
    SDL_FRect dst{q[0].x, q[0].y, q[1].x - q[0].x, q[3].y - q[0].y};
    // Within a pixel of the raster's own size: drawn on whole output pixels at that size, as
    // the software path draws it.
    if (std::fabs(dst.w * ps - src.w) < 1 && std::fabs(dst.h * ps - src.h) < 1) {
      // Rounding is done in output pixels and then taken back to screen units: at ps = 2, x = 10.3
      // becomes 20.6, then 21, then 10.5.
      dst.x = std::round(dst.x * ps) / ps;
      dst.y = std::round(dst.y * ps) / ps;
      dst.w = src.w / ps;
      dst.h = src.h / ps;
    }
    SDL_RenderCopyF(r, t.texture, &src, &dst);
    return;
  }
  // The tint travels in the vertex colours here, so the shared texture's own modulation, perhaps
  // left by an earlier upright draw, goes back to neutral.
  SDL_SetTextureColorMod(t.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(t.texture, 255);
  SDL_Vertex v[4];
  // The uvs come from the rounded src, not from uv itself, so a turned sprite shows the same
  // texels as an upright one.
  float u0 = float(src.x) / t.w, v0 = float(src.y) / t.h, u1 = float(src.x + src.w) / t.w,
        v1 = float(src.y + src.h) / t.h;
  const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int i = 0; i < 4; ++i) v[i] = {{q[i].x, q[i].y}, c, {uvs[i].x, uvs[i].y}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, t.texture, v, 4, idx, 6);
}

bool Draw2D::coversOutput(const Sprite* s, const std::array<Vec2, 4>& q, Color tint) {
  // Opacity is judged after rounding to a byte, as the blitter will see it: an alpha of 0.999
  // becomes 255 and counts as opaque.
  if (!software_ || !s || ToSdl(tint).a != 255) return false;
  // The raster that sprite() would draw, placed as rasterQuad places it.
  float ps = device_.pixelScale();
  Vec2 drawn{(q[1] - q[0]).length() * ps, (q[3] - q[0]).length() * ps};
  const BlitRaster* t = device_.textures().texture(s, drawn).pixels;
  if (!t) return false;
  BlitRect src = partOf(*t, {0, 0, 1, 1});
  auto* target = static_cast<SDL_Surface*>(view_.target);
  int x = 0, y = 0;
  switch (upright(q, src, x, y)) {
    case Upright::Yes:
      return BlitCoversTarget(*t, src, target, {view_.clipX, view_.clipY, view_.clipW, view_.clipH}, x, y,
                              q[1].x < q[0].x, q[3].y < q[0].y);
    case Upright::FarOff:
      return false;
    case Upright::No:
      break;
  }
  // Drawn scaled (a zoom passing through sizes it has no raster of): every pixel it writes is
  // one of the raster's, so an opaque one covers all that its unturned quad reaches.
  // Unturned, mirrored or not: its edges run along the axes.
  bool unturned = std::fabs(q[0].y - q[1].y) < kEps && std::fabs(q[0].x - q[3].x) < kEps &&
                  std::fabs(q[1].x - q[2].x) < kEps && std::fabs(q[3].y - q[2].y) < kEps;
  if (!t->opaque() || !unturned) return false;
  // A clip smaller than the target leaves some pixels unwritten, so the answer is no however large
  // the quad is.
  if (view_.clipX > 0 || view_.clipY > 0 || view_.clipX + view_.clipW < target->w ||
      view_.clipY + view_.clipH < target->h)
    return false;
  float k = view_.scale;
  // Opposite corners with min and max give the true extent even when the quad is mirrored. At
  // scale 1.5 with no offset, -10 to 1290 reaches from -15 to 1935 and covers a target 1920 wide.
  float x0 = std::min(q[0].x, q[2].x), x1 = std::max(q[0].x, q[2].x);
  float y0 = std::min(q[0].y, q[2].y), y1 = std::max(q[0].y, q[2].y);
  return view_.x + x0 * k <= 0 && view_.y + y0 * k <= 0 && view_.x + x1 * k >= float(target->w) &&
         view_.y + y1 * k >= float(target->h);
}

void Draw2D::spriteTriangles(const Sprite* s, const std::vector<Vec2>& pos, const std::vector<Vec2>& uvs,
                             Color tint, Vec2 rasterSize) {
  SDL_Renderer* r = device_.renderer();
  if (!r || pos.empty() || tint.a <= 0.0f) return;
  if (software_) {
    const BlitRaster* raster = nullptr;
    if (s) {
      raster = device_.textures().texture(s, rasterSize * device_.pixelScale()).pixels;
      if (!raster) return;
    }
    // Vertices left over after the last full triangle are ignored: 7 positions draw 2 triangles.
    for (size_t i = 0; i + 2 < pos.size(); i += 3) {
      const Vec2 tri[3] = {pos[i], pos[i + 1], pos[i + 2]};
      if (!raster) {
        polygon(nullptr, tri, 3, nullptr, tint);
        continue;
      }
      float p3[3][2], uv3[3][2], map[6];
      for (int k = 0; k < 3; ++k) {
        p3[k][0] = tri[k].x;
        p3[k][1] = tri[k].y;
        // A uv list shorter than the positions is allowed; the missing entries read as the
        // picture's top-left corner.
        Vec2 uv = i + k < uvs.size() ? uvs[i + k] : Vec2{0, 0};
        uv3[k][0] = uv.x * raster->width();
        uv3[k][1] = uv.y * raster->height();
      }
      if (AffineFromTriangle(p3, uv3, map)) polygon(raster, tri, 3, map, tint);
    }
    return;
  }
  SDL_Texture* tex = nullptr;
  if (s) {
    tex = device_.textures().texture(s, rasterSize * device_.pixelScale()).texture;
    if (!tex) return;
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  SDL_Color c = ToSdl(tint);
  std::vector<SDL_Vertex> v(pos.size());
  for (size_t i = 0; i < pos.size(); ++i)
    v[i] = {{pos[i].x, pos[i].y}, c, {i < uvs.size() ? uvs[i].x : 0, i < uvs.size() ? uvs[i].y : 0}};
  // With no index list SDL takes the vertices three by three in order, and with a null texture the
  // vertex colours alone fill the triangles.
  SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

// Each renderer uses one of the two sources and ignores the other, so a caller must supply the one
// that fits; if it is null, nothing is drawn.
void Draw2D::texture(SDL_Texture* t, const BlitRaster* pixels, const std::array<Vec2, 4>& q, Color tint) {
  SDL_Renderer* r = device_.renderer();
  if (!r || tint.a <= 0.0f) return;
  if (software_) {
    if (pixels) rasterQuad(*pixels, q, tint, {0, 0, 1, 1});
    return;
  }
  if (!t) return;
  SDL_Color c = ToSdl(tint);
  if (AxisAligned(q)) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_FRect dst{q[0].x, q[0].y, q[1].x - q[0].x, q[3].y - q[0].y};
    SDL_RenderCopyF(r, t, nullptr, &dst);
    return;
  }
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_Vertex v[4];
  const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) v[i] = {{q[i].x, q[i].y}, c, {uvs[i][0], uvs[i][1]}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, t, v, 4, idx, 6);
}

void Draw2D::fillRect(Rect rc, Color col) {
  SDL_Renderer* r = device_.renderer();
  if (!r) return;
  if (software_) {
    // Corners run clockwise from the top left, the order every quad here uses.
    const Vec2 q[4] = {{rc.x, rc.y}, {rc.x + rc.w, rc.y}, {rc.x + rc.w, rc.y + rc.h}, {rc.x, rc.y + rc.h}};
    polygon(nullptr, q, 4, nullptr, col);
    return;
  }
  SDL_Color c = ToSdl(col);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_FRect f{rc.x, rc.y, rc.w, rc.h};
  SDL_RenderFillRectF(r, &f);
}

void Draw2D::clear(Color col) {
  SDL_Renderer* r = device_.renderer();
  if (!r) return;
  SDL_Color c = ToSdl(col);
  if (software_) {
    auto* t = static_cast<SDL_Surface*>(view_.target);
    // Overwrites rather than blends, with alpha forced to 255, and pays no heed to clipTo. That is
    // why all tiles are marked afterwards instead of a box.
    SDL_FillRect(t, nullptr, SDL_MapRGBA(t->format, c.r, c.g, c.b, 255));
    device_.drawnTiles().markAll();
    return;
  }
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
  SDL_RenderClear(r);
}

}  // namespace eng
