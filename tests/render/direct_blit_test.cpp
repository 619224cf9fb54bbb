// The software renderer's own blend of unrotated pictures against SDL's blitter: the same
// pixels, within rounding, for partial alpha, tints, flips, parts of pictures and clipping.
#include <SDL2/SDL.h>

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
  ASSERT_NE(t.texture, nullptr);
  for (const Draw& d : draws) {
    SDL_SetTextureColorMod(t.texture, Byte(d.tint.r), Byte(d.tint.g), Byte(d.tint.b));
    SDL_SetTextureAlphaMod(t.texture, Byte(d.tint.a));
    SDL_Rect src{int(d.uv.x * t.w + 0.5f), int(d.uv.y * t.h + 0.5f), int(d.uv.w * t.w + 0.5f), int(d.uv.h * t.h + 0.5f)};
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
  sdl->setDirectBlit(false);
  eng::RenderDevice::SoftwareView view;
  ASSERT_TRUE(fast->softwareView(view));
  EXPECT_FALSE(sdl->softwareView(view));

  const std::vector<Draw> draws = {
      {{10, 10}},
      {{40, 20}},  // over the first: partial alpha on partial alpha
      {{100, 10}, true},
      {{100, 60}, false, true},
      {{160, 60}, true, true},
      {{10, 70}, false, false, {1, 0.5f, 0.25f, 0.6f}},
      {{70, 110}, true, false, {0.3f, 1, 1, 1}},
      {{130, 110}, false, false, {1, 1, 1, 1}, {0.5f, 0.25f, 0.5f, 0.75f}},
      {{-25, -15}},                 // clipped at the top-left corner
      {{1250, 700}, true},          // and at the bottom-right
      {{-5000, 300}},               // entirely off the screen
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
