// Pictures are rasterised at exactly the size they are drawn at, so an unturned picture is
// copied straight onto the software renderer's target instead of being sampled pixel by pixel:
// the game's own art, at the scales the street, its signs and the sections draw it.
#include <filesystem>
#include <set>

#include "engine/core/paths.h"
#include "engine/render/draw2d.h"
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
