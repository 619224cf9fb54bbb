// The software renderer's own triangles and the choice and shape of the screen: a fill made of
// many triangles (the fade's radial fill) covers every pixel once, right up to the screen's
// edges where its picture is sampled at uv 1; the renderer is chosen without OpenGL; any window
// shape from 4:3 to 21:9 is filled.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/render/draw2d.h"
#include "engine/render/screen.h"
#include "render_test_util.h"

using namespace rendertest;

TEST(SoftwareRaster, AFanOfTrianglesCoversEachPixelOnceUpToTheEdges) {
  Rig rig(false);
  auto dev = eng::RenderDevice::CreateOffscreen();
  ASSERT_TRUE(dev);
  // A square picture stretched over the wide screen, as the fade's is: uv 1 on the right and
  // bottom edges must not read past the raster.
  const eng::Sprite* s =
      eng::Sprite::FromBytes("fan test",
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                             "<rect width=\"64\" height=\"64\" fill=\"#204080\"/></svg>");
  for (float fill : {0.13f, 0.5f, 0.77f, 1.0f}) {
    SCOPED_TRACE(fill);
    SDL_SetRenderDrawColor(dev->renderer(), 255, 255, 255, 255);
    SDL_RenderClear(dev->renderer());
    eng::Draw2D d(*dev);
    // A fan about the centre through every corner it passes, the way Image fills radially.
    std::vector<eng::Vec2> pos, uvs;
    const float cx = 640, cy = 360;
    auto edge = [&](float a) {
      float dx = std::cos(a), dy = std::sin(a);
      float t = std::min(std::fabs(dx) > 1e-6f ? 640 / std::fabs(dx) : 1e9f,
                         std::fabs(dy) > 1e-6f ? 360 / std::fabs(dy) : 1e9f);
      return eng::Vec2{cx + dx * t, cy + dy * t};
    };
    const float a0 = -1.5707963f, sweep = fill * 6.2831853f;
    std::vector<float> angles;
    for (int i = 0; i <= 37; ++i) angles.push_back(a0 + sweep * i / 37);
    for (float c : {std::atan2(360.f, 640.f), std::atan2(360.f, -640.f), std::atan2(-360.f, -640.f),
                    std::atan2(-360.f, 640.f)})
      for (float k : {0.0f, 6.2831853f})
        if (c + k > a0 && c + k < a0 + sweep) angles.push_back(c + k);
    std::sort(angles.begin(), angles.end());
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
      for (eng::Vec2 p : {eng::Vec2{cx, cy}, edge(angles[i]), edge(angles[i + 1])}) {
        pos.push_back(p);
        uvs.push_back({p.x / 1280, p.y / 720});
      }
    }
    d.spriteTriangles(s, pos, uvs, {1, 1, 1, 0.5f}, {1280, 720});
    // Half-clear blue over white: (143, 159, 191) once; twice darker, never lighter than once.
    int once = 0, twice = 0;
    for (int y = 0; y < 720; y += 3)
      for (int x = 0; x < 1280; x += 3) {
        uint8_t p[4];
        ASSERT_TRUE(dev->readPixel(x, y, p));
        if (Near({p[0], p[1], p[2]}, {144, 160, 192}, 3))
          ++once;
        else if (p[0] < 130)
          ++twice;
      }
    EXPECT_EQ(twice, 0) << "pixels blended twice along the triangles' shared edges";
    if (fill >= 1) {
      EXPECT_EQ(once, (1280 / 3 + 1) * (720 / 3)) << "the full fan leaves gaps";
      uint8_t corner[4];
      ASSERT_TRUE(dev->readPixel(1279, 719, corner));
      EXPECT_TRUE(Near({corner[0], corner[1], corner[2]}, {144, 160, 192}, 3));
    }
  }
}

TEST(RendererChoice, ForcedByNameElseByAGraphicsCardsRenderNode) {
  namespace fs = std::filesystem;
  fs::path none = fs::temp_directory_path() / ("no_gpu_" + std::to_string(::getpid()));
  fs::path card = fs::temp_directory_path() / ("gpu_" + std::to_string(::getpid()));
  fs::create_directories(none);
  fs::create_directories(card);
  std::ofstream(card / "renderD128") << "";
  std::ofstream(none / "card0") << "";  // a display node alone is no render node
  struct Case {
    const char* forced;
    fs::path folder;
    eng::RendererChoice want;
    bool noted;
  };
  const Case cases[] = {
      {"software", card, eng::RendererChoice::Software, false},
      {"opengl", none, eng::RendererChoice::OpenGL, false},
      {"", none, eng::RendererChoice::Software, false},
      {"auto", card, eng::RendererChoice::OpenGL, false},
      {"", "/nowhere/at/all", eng::RendererChoice::Software, false},
      {"vulkan", none, eng::RendererChoice::Software, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.forced) + " " + c.folder.string());
    std::string note;
    EXPECT_EQ(eng::ChooseRenderer(c.forced, c.folder.string(), &note), c.want);
    EXPECT_EQ(!note.empty(), c.noted) << note;
  }
  fs::remove_all(none);
  fs::remove_all(card);
}

TEST(ScreenFit, EveryShapeFrom4By3To21By9ShowsTheReferenceWholeAndMore) {
  struct Case {
    int w, h;
    float sw, sh;
  };
  const Case cases[] = {
      {1280, 720, 1280, 720},
      {1920, 1080, 1280, 720},
      {1024, 768, 1280, 960},
      {2400, 1080, 1600, 720},
      {2560, 1080, 1707, 720},
      {3840, 1080, 1707, 720},  // past 21:9: bars
      {1000, 1000, 1280, 960},  // past 4:3: bars
      // Portrait: whole, for the game to cover (it asks to turn the device); past 9:21, bars.
      {768, 1024, 1280, 1707},
      {720, 1280, 1280, 2276},
      {400, 2000, 1280, 3034},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    eng::Vec2 s = eng::FitScreen(c.w, c.h);
    EXPECT_EQ(s.x, c.sw);
    EXPECT_EQ(s.y, c.sh);
  }
  // An offscreen device of a 4:3 shape lays the screen out so, and draws all of it.
  Rig rig(false);
  auto dev = eng::RenderDevice::CreateOffscreen(1024, 768);
  ASSERT_TRUE(dev);
  EXPECT_EQ(eng::Screen::width(), 1280);
  EXPECT_EQ(eng::Screen::height(), 960);
  EXPECT_NEAR(dev->pixelScale(), 0.8f, 1e-4f);
  eng::RenderDevice::SoftwareView v;
  ASSERT_TRUE(dev->softwareView(v));
  EXPECT_EQ(v.x, 0);
  EXPECT_EQ(v.y, 0);
  EXPECT_EQ(v.w, 1024);
  EXPECT_EQ(v.h, 768);
  dev.reset();
  eng::Screen::setSize(1280, 720);
}

// Outputs whose shape no whole screen size has (a 1366x768 laptop, a portrait 768x1024 tablet)
// are still drawn to their last row and column: a fill of the whole screen reaches every edge
// pixel, and nothing of the clear colour is left in a line along one side. Bars stay bars.
TEST(ScreenFit, AnOutputOfNoWholeShapeIsDrawnToItsLastRowAndColumn) {
  struct Case {
    int w, h;
    bool bars;
  };
  const Case cases[] = {
      {1366, 768, false}, {768, 1024, false}, {1024, 600, false}, {1280, 800, false}, {1000, 1000, true}};
  Rig rig(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto dev = eng::RenderDevice::CreateOffscreen(c.w, c.h);
    ASSERT_TRUE(dev);
    SDL_SetRenderDrawColor(dev->renderer(), 255, 0, 255, 255);
    SDL_RenderClear(dev->renderer());
    {
      eng::Draw2D d(*dev);
      d.fillRect({0, 0, float(eng::Screen::width()), float(eng::Screen::height())}, {0, 1, 0, 1});
    }
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(dev->readFrame(px, w, h));
    ASSERT_EQ(w, c.w);
    ASSERT_EQ(h, c.h);
    auto green = [&](int x, int y) { return (px[size_t(y) * w + x] & 0xFFFFFF) == 0x00FF00; };
    int off = 0;
    for (int x = 0; x < w; ++x) off += !green(x, 0) + !green(x, h - 1);
    for (int y = 0; y < h; ++y) off += !green(0, y) + !green(w - 1, y);
    if (c.bars)
      EXPECT_GT(off, 0) << "the bars are kept";
    else
      EXPECT_EQ(off, 0) << "edge pixels left undrawn";
  }
  eng::Screen::setSize(1280, 720);
}
