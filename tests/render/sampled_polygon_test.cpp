// The software renderer's turned and stretched pictures, pixel for pixel: every pixel whose
// centre is inside the polygon gets the raster's pixel nearest to where the map sends that
// centre (held inside the source part), blended over what was there; nothing else changes.
// Turns both ways, stretches that sample past the part on every side, rows along the raster's
// rows and columns, rows longer than the blitter's working piece, clipping, tints.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/premultiplied.h"
#include "engine/render/software_blit.h"

namespace {

using namespace eng::premultiplied;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface Argb(int w, int h) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}
uint32_t& At(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch)[x];
}

// Every pixel different, with clear, half-clear and opaque ones, so a sample one pixel off or a
// blend of the wrong kind shows.
std::unique_ptr<eng::BlitRaster> Picture(int w, int h) {
  Surface s = Argb(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t a = (x + 2 * y) % 7 == 0 ? 0 : (x * 3 + y) % 5 == 0 ? 128 : 255;
      At(s.get(), x, y) =
          (a << 24) | (uint32_t(x * 7 % 256) << 16) | (uint32_t(y * 11 % 256) << 8) | uint32_t((x + y) % 256);
    }
  return eng::BlitRaster::FromSurface(s.get());
}

struct Case {
  const char* what;
  float corners[4][2];
  float turn, scaleU, scaleV;  // the map: raster pixels per target pixel, turned by `turn` degrees
  eng::BlitRect src, clip;
  uint8_t tint[4];
};

// u, v about the polygon's first corner, offset to the middle of the source part.
void MapOf(const Case& c, float map[6]) {
  float r = c.turn * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
  float cu = c.src.x + c.src.w * 0.5f, cv = c.src.y + c.src.h * 0.5f;
  float ox = (c.corners[0][0] + c.corners[2][0]) * 0.5f, oy = (c.corners[0][1] + c.corners[2][1]) * 0.5f;
  map[0] = cs * c.scaleU;
  map[1] = sn * c.scaleU;
  map[2] = cu - map[0] * ox - map[1] * oy;
  map[3] = -sn * c.scaleV;
  map[4] = cs * c.scaleV;
  map[5] = cv - map[3] * ox - map[4] * oy;
}

}  // namespace

TEST(SampledPolygon, EveryCoveredPixelIsTheNearestSampleBlendedAndNothingElseChanges) {
  auto raster = Picture(90, 70);
  ASSERT_TRUE(raster);
  const eng::BlitRect whole{0, 0, 700, 260}, all{0, 0, 90, 70};
  const Case cases[] = {
      {"turned",
       {{120, 20}, {220, 60}, {180, 160}, {80, 120}},
       30,
       0.8f,
       0.8f,
       all,
       whole,
       {255, 255, 255, 255}},
      {"turned the other way, tinted",
       {{300, 40}, {380, 10}, {420, 110}, {330, 140}},
       -110,
       1.1f,
       0.9f,
       all,
       whole,
       {255, 180, 90, 200}},
      {"mirrored and stretched past the part on every side",
       {{10, 10}, {250, 10}, {250, 250}, {10, 250}},
       0,
       -0.6f,
       0.5f,
       {20, 10, 40, 30},
       whole,
       {255, 255, 255, 255}},
      {"rows along the raster's, longer than a working piece",
       {{5, 30}, {695, 30}, {695, 90}, {5, 90}},
       0,
       0.13f,
       0.9f,
       all,
       whole,
       {255, 255, 255, 255}},
      {"rows along the raster's columns",
       {{400, 120}, {690, 120}, {690, 250}, {400, 250}},
       90,
       0.4f,
       0.25f,
       all,
       whole,
       {120, 255, 255, 255}},
      {"clipped inside it",
       {{5, 20}, {695, 20}, {695, 250}, {5, 250}},
       0,
       0.7900391f,
       0.8f,
       all,
       {131, 40, 300, 150},
       {255, 255, 255, 255}},
      {"clipped by the clip and the target's edge",
       {{-60, 100}, {90, 70}, {120, 230}, {-30, 258}},
       15,
       0.7f,
       0.7f,
       {5, 5, 80, 60},
       {0, 0, 100, 200},
       {255, 255, 255, 255}},
  };
  const uint32_t background = 0xFF3A6C21;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float map[6];
    MapOf(c, map);
    // The covered pixels, found by filling the same polygon with a plain colour; where its rows
    // start on the target, by filling it unclipped.
    Surface cover = Argb(whole.w, whole.h), reach = Argb(whole.w, whole.h), drawn = Argb(whole.w, whole.h);
    SDL_FillRect(cover.get(), nullptr, 0);
    SDL_FillRect(reach.get(), nullptr, 0);
    SDL_FillRect(drawn.get(), nullptr, background);
    const uint8_t white[4] = {255, 255, 255, 255};
    eng::BlitPolygon(nullptr, c.src, c.corners, 4, map, cover.get(), c.clip, white);
    eng::BlitPolygon(nullptr, c.src, c.corners, 4, map, reach.get(), whole, white);
    eng::BlitPolygon(raster.get(), c.src, c.corners, 4, map, drawn.get(), c.clip, c.tint);

    const uint32_t f[4] = {Div255(uint32_t(c.tint[2]) * c.tint[3]), Div255(uint32_t(c.tint[1]) * c.tint[3]),
                           Div255(uint32_t(c.tint[0]) * c.tint[3]), c.tint[3]};
    const int64_t dU = std::llround(double(map[0]) * 65536.0), dV = std::llround(double(map[3]) * 65536.0);
    int covered = 0, wrong = 0;
    for (int y = 0; y < whole.h; ++y) {
      // Samples step in 16.16 from the row's first pixel on the target, wherever the clip starts.
      int first = -1;
      for (int x = 0; x < whole.w && first < 0; ++x)
        if (At(reach.get(), x, y)) first = x;
      for (int x = 0; x < whole.w; ++x) {
        uint32_t want = background;
        if (At(cover.get(), x, y)) {
          ++covered;
          double cx = first + 0.5, cy = y + 0.5;
          int64_t U = std::llround((map[0] * cx + map[1] * cy + map[2]) * 65536.0) + dU * (x - first);
          int64_t V = std::llround((map[3] * cx + map[4] * cy + map[5]) * 65536.0) + dV * (x - first);
          int px = std::clamp(int(U >> 16), c.src.x, c.src.x + c.src.w - 1);
          int py = std::clamp(int(V >> 16), c.src.y, c.src.y + c.src.h - 1);
          want = Over(Scale(raster->row(py, false)[px], f), background);
        }
        if (At(drawn.get(), x, y) != want && ++wrong <= 5)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << At(drawn.get(), x, y) << " not "
                        << want;
      }
    }
    EXPECT_GT(covered, 2000);
    EXPECT_EQ(wrong, 0) << "of " << covered << " covered pixels";
  }
}

// A picture drawn again in 64-pixel pieces, each clipped to its own square, is the picture drawn
// whole: a kept backdrop is put back only where the last frame drew, and a seam would show.
TEST(SampledPolygon, APictureDrawnInPiecesIsThePictureDrawnWhole) {
  auto raster = Picture(90, 70);
  ASSERT_TRUE(raster);
  const eng::BlitRect whole{0, 0, 700, 260}, all{0, 0, 90, 70};
  const uint8_t plain[4] = {255, 255, 255, 255};
  const Case cases[] = {
      {"stretched past the target, as a backdrop is",
       {{-40, -10}, {740, -10}, {740, 270}, {-40, 270}},
       0,
       0.7900391f,
       0.79f,
       all,
       whole,
       {255, 255, 255, 255}},
      {"mirrored",
       {{-40, -10}, {740, -10}, {740, 270}, {-40, 270}},
       0,
       -0.1234567f,
       0.3f,
       all,
       whole,
       {255, 255, 255, 255}},
      {"turned",
       {{120, -30}, {690, 20}, {640, 280}, {70, 230}},
       7,
       0.2345679f,
       0.31f,
       all,
       whole,
       {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float map[6];
    MapOf(c, map);
    Surface once = Argb(whole.w, whole.h), pieces = Argb(whole.w, whole.h);
    SDL_FillRect(once.get(), nullptr, 0xFF3A6C21);
    SDL_FillRect(pieces.get(), nullptr, 0xFF3A6C21);
    eng::BlitPolygon(raster.get(), c.src, c.corners, 4, map, once.get(), whole, plain);
    for (int y = 0; y < whole.h; y += 64)
      for (int x = 0; x < whole.w; x += 64)
        eng::BlitPolygon(raster.get(), c.src, c.corners, 4, map, pieces.get(), {x, y, 64, 64}, plain);
    int wrong = 0;
    for (int y = 0; y < whole.h; ++y)
      for (int x = 0; x < whole.w; ++x)
        if (At(pieces.get(), x, y) != At(once.get(), x, y) && ++wrong <= 5)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << At(pieces.get(), x, y) << " not "
                        << At(once.get(), x, y);
    EXPECT_EQ(wrong, 0);
  }
}
