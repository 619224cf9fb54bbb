// Pictures are rasterised at exactly the size they are drawn at, so an unturned picture is
// copied straight onto the software renderer's target instead of being sampled pixel by pixel:
// the game's own art, at the scales the street, its signs and the sections draw it.
#include <filesystem>
#include <set>

#include "engine/core/paths.h"
#include "engine/render/draw2d.h"
#include "engine/render/mask_compositor.h"
#include "engine/render/texture_cache.h"
#include "render_test_util.h"

using namespace rendertest;
namespace fs = std::filesystem;

TEST(RasterSize, EveryArtPictureDrawnUnturnedAtItsOwnSizeIsCopiedStraight) {
  auto dev = eng::RenderDevice::CreateOffscreen();
  ASSERT_NE(dev, nullptr);
  ASSERT_FLOAT_EQ(dev->pixelScale(), 1);
  // 0.72 fits a 1000-high view box to the 720-pixel screen (the street), 0.84375 makes a
  // 256-pixel icon 216; the others are common zooms.
  const float scales[] = {0.72f, 0.84375f, 0.5f, 1.0f, 1.35f};
  int pictures = 0;
  std::set<std::string> mapped;
  for (const auto& entry :
       fs::recursive_directory_iterator(std::string(SUPERMARKET_SOURCE_ASSETS) + "/art")) {
    if (entry.path().extension() != ".svg") continue;
    std::string bytes;
    ASSERT_TRUE(eng::Paths::ReadFile(entry.path().string(), bytes));
    const eng::Sprite* s = eng::Sprite::FromBytes("raster size " + entry.path().string(), bytes);
    ASSERT_NE(s, nullptr) << entry.path();
    ++pictures;
    for (float k : scales) {
      eng::Vec2 size = s->size() * k;
      if (std::max(size.x, size.y) > 4096) continue;
      eng::RenderDevice::BlitCounts before = dev->blitCounts();
      eng::Draw2D d(*dev);
      d.sprite(s,
               {eng::Vec2{4, 6}, eng::Vec2{4 + size.x, 6}, eng::Vec2{4 + size.x, 6 + size.y},
                eng::Vec2{4, 6 + size.y}},
               {1, 1, 1, 1});
      eng::TextureCache::Raster r = dev->textures().texture(s, size);
      uint32_t colour = 0;
      if (r.pixels && r.w == 4 && r.h == 4 && r.pixels->uniform(colour)) {
        dev->textures().dropTextures();
        continue;  // one colour: kept as a few pixels, tested below
      }
      EXPECT_EQ(r.w, std::lround(size.x)) << entry.path() << " at " << k;
      EXPECT_EQ(r.h, std::lround(size.y)) << entry.path() << " at " << k;
      if (dev->blitCounts().straight != before.straight + 1 || dev->blitCounts().mapped != before.mapped)
        mapped.insert(entry.path().filename().string() + " at " + std::to_string(k));
      dev->textures().dropTextures();  // a first raster of the sprite, not one borrowed from another size
    }
  }
  EXPECT_GT(pictures, 50);
  EXPECT_TRUE(mapped.empty()) << mapped.size() << " draws sampled, e.g. " << *mapped.begin();
}

// A picture of one colour (a fade, a plain panel) is kept as a few pixels, whatever size it is
// drawn at, and looks the same: a screenful of it would be four to fifteen megabytes.
TEST(RasterSize, APictureOfOneColourIsKeptAsAFewPixelsAndDrawsTheSame) {
  auto dev = eng::RenderDevice::CreateOffscreen();
  ASSERT_NE(dev, nullptr);
  const eng::Sprite* plain =
      eng::Sprite::FromBytes("one colour",
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\">"
                             "<rect width=\"256\" height=\"256\" fill=\"#9775fa\"/></svg>");
  const eng::Sprite* spotted =
      eng::Sprite::FromBytes("one colour and a spot",
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\">"
                             "<rect width=\"256\" height=\"256\" fill=\"#9775fa\"/>"
                             "<rect x=\"100\" y=\"100\" width=\"8\" height=\"8\" fill=\"#fff\"/></svg>");
  ASSERT_TRUE(plain && spotted);
  for (float side : {300.0f, 720.0f, 1000.0f}) {
    eng::Draw2D d(*dev);
    d.clear({0, 0, 0, 1});
    d.sprite(plain,
             {eng::Vec2{10, 0}, eng::Vec2{10 + side, 0}, eng::Vec2{10 + side, side}, eng::Vec2{10, side}},
             {1, 1, 1, 1});
    eng::TextureCache::Raster r = dev->textures().texture(plain, {side, side});
    EXPECT_EQ(r.w * r.h, 16) << "drawn " << side << " wide";
    EXPECT_TRUE(d.coversOutput(
        plain, {eng::Vec2{-1, -1}, eng::Vec2{1281, -1}, eng::Vec2{1281, 721}, eng::Vec2{-1, 721}},
        {1, 1, 1, 1}));
    for (auto [x, y] : {std::pair{10, 0}, {10 + int(side) / 2, int(side) / 2 - 1}, {9 + int(side), 299}}) {
      uint8_t px[4];
      ASSERT_TRUE(dev->readPixel(x, y, px));
      EXPECT_EQ((std::array<int, 3>{px[0], px[1], px[2]}), (std::array<int, 3>{0x97, 0x75, 0xfa}))
          << x << "," << y << " drawn " << side << " wide";
    }
    uint8_t outside[4];
    ASSERT_TRUE(dev->readPixel(10 + int(side), 0, outside));
    EXPECT_EQ(outside[0], 0) << "drawn past its right edge";
  }
  eng::TextureCache::Raster r = dev->textures().texture(spotted, {300, 300});
  EXPECT_EQ(r.w, 300) << "a picture with a spot of another colour keeps its size";
}

// In a window a zoom that comes to rest has its new size made by the maker (the worker), once,
// while the raster the picture has stands in; nothing is rasterised on the drawing thread.
TEST(RasterSize, ASizeComeToRestIsHandedToTheMakerWhileTheNearestStandsIn) {
  auto dev = eng::RenderDevice::CreateOffscreen();
  ASSERT_NE(dev, nullptr);
  eng::TextureCache& cache = dev->textures();
  std::vector<std::shared_ptr<eng::TextureCache::Job>> jobs;
  cache.setMaker([&](std::shared_ptr<eng::TextureCache::Job> job) { jobs.push_back(std::move(job)); });
  const eng::Sprite* s =
      eng::Sprite::FromBytes("zoomed",
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                             "<circle cx=\"50\" cy=\"50\" r=\"40\" fill=\"#e03131\"/></svg>");
  ASSERT_NE(s, nullptr);
  long frame = 0;
  auto ask = [&](float side) {
    cache.setFrame(++frame);
    return cache.texture(s, {side, side}).w;
  };
  EXPECT_EQ(ask(200), 200) << "a picture with no raster yet is made at once";
  long onMain = cache.pixelsOnMain();
  EXPECT_EQ(ask(260), 200) << "a passing size";
  EXPECT_TRUE(jobs.empty());
  EXPECT_EQ(ask(260), 200) << "come to rest: the nearest stands in";
  EXPECT_EQ(ask(260), 200);
  ASSERT_EQ(jobs.size(), 1u) << "handed over once";
  EXPECT_EQ(jobs[0]->w, 260);
  EXPECT_EQ(cache.pixelsOnMain(), onMain) << "nothing made on the drawing thread";
  cache.adopt(*jobs[0], eng::TextureCache::Make(*jobs[0]));
  EXPECT_EQ(ask(260), 260);
}

// In a window the first surfaces a masked picture is composed from (a drink going into the
// machine, the machine's front as its mask) are handed to the maker, once each, so the frame never
// stalls on them; meanwhile the picture is composed from the pixels it is drawn with, and a mask
// not yet made masks nothing, so the picture does not blink out. With the surfaces in, it is
// composed from them, within a level or two of its stand-in where the mask does not reach.
TEST(RasterSize, ANewlyMaskedPicturesSurfacesAreHandedToTheMakerWhileItsPixelsStandIn) {
  auto dev = eng::RenderDevice::CreateOffscreen();
  ASSERT_NE(dev, nullptr);
  eng::TextureCache& cache = dev->textures();
  std::vector<std::shared_ptr<eng::TextureCache::Job>> jobs;
  cache.setMaker([&](std::shared_ptr<eng::TextureCache::Job> job) { jobs.push_back(std::move(job)); });
  const eng::Sprite* drink = eng::Sprite::FromBytes(
      "masked drink",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
      "<rect width=\"100\" height=\"100\" fill=\"#20a040\"/>"
      "<rect x=\"10\" y=\"10\" width=\"30\" height=\"80\" fill=\"#e03131\" opacity=\"0.5\"/></svg>");
  const eng::Sprite* front =
      eng::Sprite::FromBytes("machine front",
                             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                             "<rect width=\"100\" height=\"50\" fill=\"#000\"/></svg>");
  ASSERT_TRUE(drink && front);
  long frame = 0;
  cache.setFrame(++frame);
  ASSERT_NE(cache.texture(drink, {200, 200}).pixels, nullptr) << "drawn unmasked first";
  long onMain = cache.pixelsOnMain();

  eng::MaskCompositor masks(*dev);
  const std::array<eng::Vec2, 4> q{eng::Vec2{100, 100}, {300, 100}, {300, 300}, {100, 300}};
  const std::vector<eng::MaskShape> shapes{{front, q, 0.2f}};
  int w = 0, h = 0;
  auto composed = [&] {
    cache.setFrame(++frame);
    eng::Draw2D d(*dev);
    d.clear({1, 1, 1, 1});
    masks.draw({1, 1}, drink, q, {1, 1, 1, 1}, shapes, false);
    masks.endFrame();
    std::vector<uint32_t> argb;
    EXPECT_TRUE(dev->readFrame(argb, w, h));
    return argb;
  };
  auto at = [&](const std::vector<uint32_t>& f, int x, int y) {
    return f[size_t(y) * size_t(w) + size_t(x)] & 0xffffff;
  };
  std::vector<uint32_t> standIn = composed();
  composed();
  ASSERT_EQ(jobs.size(), 2u) << "the drink's surface and the mask's, each handed over once";
  EXPECT_TRUE(jobs[0]->wantSurface && jobs[1]->wantSurface);
  EXPECT_EQ(cache.pixelsOnMain(), onMain) << "made on the drawing thread";
  EXPECT_EQ(at(standIn, 250, 150), 0x20a040u) << "the mask not made yet masks nothing";
  for (auto& job : jobs) cache.adopt(*job, eng::TextureCache::Make(*job));
  ASSERT_NE(cache.surface(drink, {200, 200}), nullptr);
  std::vector<uint32_t> made = composed();
  ASSERT_EQ(standIn.size(), made.size());
  EXPECT_EQ(at(made, 250, 150), 0xffffffu) << "under the mask";
  EXPECT_EQ(at(made, 250, 250), 0x20a040u) << "outside it";
  size_t differ = 0;
  for (int y = 200; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      size_t i = size_t(y) * size_t(w) + size_t(x);
      int d = 0;
      for (int c = 0; c < 24; c += 8)
        d = std::max(d, std::abs(int((standIn[i] >> c) & 255) - int((made[i] >> c) & 255)));
      differ += d > 2;
    }
  EXPECT_EQ(differ, 0u) << "pixels of the stand-in's composition more than two levels off the surfaces'";
}
