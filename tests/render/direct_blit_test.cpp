// The software renderer's own blend of unrotated pictures against SDL's blitter: the same
// pixels, within rounding, for partial alpha, tints, flips, parts of pictures and clipping.
#include <SDL2/SDL.h>

#include <cmath>

#include "engine/render/draw2d.h"
#include "engine/render/software_blit.h"
#include "engine/render/texture_cache.h"
#include "render_test_util.h"

using namespace rendertest;

namespace {

// Soft edges, a half-clear band and an opaque middle, asymmetric so flips show.
const char* kPicture =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"40\">"
    "<rect x=\"0\" y=\"0\" width=\"60\" height=\"12\" fill=\"#2060e0\" fill-opacity=\"0.5\"/>"
    "<circle cx=\"18\" cy=\"24\" r=\"15\" fill=\"#e53935\"/>"
    "<rect x=\"40\" y=\"20\" width=\"18\" height=\"18\" fill=\"#40c040\" fill-opacity=\"0.8\"/></svg>";

struct Draw {
  eng::Vec2 at;  // top-left in reference pixels
  bool flipX = false, flipY = false;
  eng::Color tint{1, 1, 1, 1};
  eng::Rect uv{0, 0, 1, 1};
};

std::array<eng::Vec2, 4> Quad(const Draw& d, eng::Vec2 size) {
  float x0 = d.at.x, x1 = d.at.x + size.x * d.uv.w, y0 = d.at.y, y1 = d.at.y + size.y * d.uv.h;
  if (d.flipX) std::swap(x0, x1);
  if (d.flipY) std::swap(y0, y1);
  return {eng::Vec2{x0, y0}, eng::Vec2{x1, y0}, eng::Vec2{x1, y1}, eng::Vec2{x0, y1}};
}

void Clear(eng::RenderDevice& dev) {
  SDL_SetRenderDrawColor(dev.renderer(), 200, 180, 40, 255);
  SDL_RenderClear(dev.renderer());
}

Uint8 Byte(float v) { return Uint8(v * 255 + 0.5f); }

// The reference: SDL's own blitter, flips included.
void DrawWithSdl(eng::RenderDevice& dev, const eng::Sprite* s, const std::vector<Draw>& draws) {
  Clear(dev);
  eng::TextureCache::Raster t = dev.textures().texture(s, s->size());
  t.texture = dev.textures().sdlTexture(s, s->size());
  ASSERT_NE(t.texture, nullptr);
  for (const Draw& d : draws) {
    SDL_SetTextureColorMod(t.texture, Byte(d.tint.r), Byte(d.tint.g), Byte(d.tint.b));
    SDL_SetTextureAlphaMod(t.texture, Byte(d.tint.a));
    SDL_Rect src{int(d.uv.x * t.w + 0.5f), int(d.uv.y * t.h + 0.5f), int(d.uv.w * t.w + 0.5f),
                 int(d.uv.h * t.h + 0.5f)};
    SDL_Rect dst{int(d.at.x), int(d.at.y), src.w, src.h};
    int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(dev.renderer(), t.texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
  }
  SDL_RenderFlush(dev.renderer());
}

void DrawWithDraw2D(eng::RenderDevice& dev, const eng::Sprite* s, const std::vector<Draw>& draws) {
  Clear(dev);
  eng::Draw2D d(dev);
  for (const Draw& dr : draws) d.sprite(s, Quad(dr, s->size()), dr.tint, dr.uv);
  SDL_RenderFlush(dev.renderer());
}

}  // namespace

TEST(DirectBlit, MatchesSdlsBlitterForAlphaTintsFlipsPartsAndScreenEdges) {
  Rig rig(false);
  const eng::Sprite* s = eng::Sprite::FromBytes("blit test", kPicture);
  ASSERT_NE(s, nullptr);
  auto fast = eng::RenderDevice::CreateOffscreen();
  auto sdl = eng::RenderDevice::CreateOffscreen();
  ASSERT_TRUE(fast && sdl);
  eng::RenderDevice::SoftwareView view;
  ASSERT_TRUE(fast->softwareView(view));

  const std::vector<Draw> draws = {
      {{10, 10}},
      {{40, 20}},  // over the first: partial alpha on partial alpha
      {{100, 10}, true},
      {{100, 60}, false, true},
      {{160, 60}, true, true},
      {{10, 70}, false, false, {1, 0.5f, 0.25f, 0.6f}},
      {{70, 110}, true, false, {0.3f, 1, 1, 1}},
      {{130, 110}, false, false, {1, 1, 1, 1}, {0.5f, 0.25f, 0.5f, 0.75f}},
      {{-25, -15}},         // clipped at the top-left corner
      {{1250, 700}, true},  // and at the bottom-right
      {{-5000, 300}},       // entirely off the screen
  };
  DrawWithDraw2D(*fast, s, draws);
  DrawWithSdl(*sdl, s, draws);
  ASSERT_NE(fast->textures().texture(s, s->size()).pixels, nullptr);

  int differing = 0, worst = 0, drawn = 0;
  auto compare = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        uint8_t a[4], b[4];
        ASSERT_TRUE(fast->readPixel(x, y, a));
        ASSERT_TRUE(sdl->readPixel(x, y, b));
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a[c]) - int(b[c])));
        worst = std::max(worst, d);
        if (d > 3) ++differing;
        if (a[0] != 200 || a[1] != 180 || a[2] != 40) ++drawn;
      }
  };
  compare(0, 0, 240, 160);
  compare(1200, 660, 1280, 720);
  EXPECT_GT(drawn, 10000);
  EXPECT_EQ(differing, 0) << "largest channel difference " << worst;
}

TEST(DirectBlit, RowsKnowTheirClearEndsAndOpaqueMiddle) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  auto* p = static_cast<uint32_t*>(s->pixels);
  const uint32_t row0[8] = {0, 0x80FF0000, 0xFFFF0000, 0xFFFF0000, 0x40FF0000, 0xFFFF0000, 0, 0};
  for (int x = 0; x < 8; ++x) {
    p[x] = row0[x];
    p[s->pitch / 4 + x] = 0;
  }
  auto r = eng::BlitRaster::FromSurface(s);
  SDL_FreeSurface(s);
  ASSERT_NE(r, nullptr);
  const auto& a = r->span(0, false);
  EXPECT_EQ(a.x0, 1);
  EXPECT_EQ(a.x1, 6);
  EXPECT_EQ(a.o0, 2);
  EXPECT_EQ(a.o1, 4);
  EXPECT_EQ(r->row(0, false)[1], 0x80800000u);  // premultiplied
  const auto& m = r->span(0, true);
  EXPECT_EQ(m.x0, 2);
  EXPECT_EQ(m.x1, 7);
  EXPECT_EQ(r->row(0, true)[6], 0x80800000u);
  EXPECT_GE(r->span(1, false).x0, r->span(1, false).x1);  // a clear row draws nothing
}

TEST(DirectBlit, TurnedAndStretchedPicturesMatchSdlsTrianglesBarEdgePixels) {
  Rig rig(false);
  const eng::Sprite* s = eng::Sprite::FromBytes("blit test turned", kPicture);
  ASSERT_NE(s, nullptr);
  auto fast = eng::RenderDevice::CreateOffscreen();
  auto sdl = eng::RenderDevice::CreateOffscreen();
  ASSERT_TRUE(fast && sdl);
  // Quads as Draw2D takes them: top-left, top-right, bottom-right, bottom-left.
  auto turned = [](eng::Vec2 c, float deg, float sx, float sy) {
    float r = deg * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
    std::array<eng::Vec2, 4> q;
    const eng::Vec2 local[4] = {{-30, -20}, {30, -20}, {30, 20}, {-30, 20}};
    for (int i = 0; i < 4; ++i) {
      float x = local[i].x * sx, y = local[i].y * sy;
      q[size_t(i)] = {c.x + x * cs - y * sn, c.y + x * sn + y * cs};
    }
    return q;
  };
  const std::array<eng::Vec2, 4> quads[] = {
      turned({60, 60}, 30, 1, 1),         turned({160, 60}, -75, -1, 1),  // turned, and turned with a flip
      turned({60, 160}, 0, 1.5f, 1.5f),                                   // stretched
      turned({170, 170}, 45, 0.7f, 1.2f), turned({5, 300}, 20, 1, 1),     // over the left edge
  };
  const eng::Color tint{1, 0.8f, 1, 0.9f};
  Clear(*fast);
  SDL_RenderFlush(fast->renderer());
  eng::Draw2D d(*fast);
  for (auto& q : quads) d.sprite(s, q, tint);
  // The reference: SDL's own triangles, which are right for small quads well inside the target.
  Clear(*sdl);
  eng::TextureCache::Raster t = sdl->textures().texture(s, s->size());
  t.texture = sdl->textures().sdlTexture(s, s->size());
  ASSERT_NE(t.texture, nullptr);
  for (auto& q : quads) {
    SDL_Vertex v[4];
    const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
      v[i] = {{q[size_t(i)].x, q[size_t(i)].y}, {255, 204, 255, 230}, {uvs[i][0], uvs[i][1]}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl->renderer(), t.texture, v, 4, idx, 6);
  }
  SDL_RenderFlush(sdl->renderer());
  // Nearest sampling may put an edge a pixel to one side or the other: a pixel matches when SDL
  // has its colour within a pixel of it. A wrong turn, flip, tint or offset fails over much of
  // the picture.
  const int W = 240, H = 340;
  std::vector<std::array<int, 3>> A(W * H), B(W * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      uint8_t a[4], b[4];
      ASSERT_TRUE(fast->readPixel(x, y, a));
      ASSERT_TRUE(sdl->readPixel(x, y, b));
      A[y * W + x] = {a[0], a[1], a[2]};
      B[y * W + x] = {b[0], b[1], b[2]};
    }
  const std::array<int, 3> bg{200, 180, 40};
  int drawn = 0, differing = 0;
  for (int y = 1; y < H - 1; ++y)
    for (int x = 1; x < W - 1; ++x) {
      if (A[y * W + x] == bg && B[y * W + x] == bg) continue;
      ++drawn;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = Near(A[y * W + x], B[(y + dy) * W + x + dx], 8);
      if (!near) ++differing;
    }
  EXPECT_GT(drawn, 8000);
  EXPECT_LT(differing, drawn / 100) << differing << " of " << drawn;
}
