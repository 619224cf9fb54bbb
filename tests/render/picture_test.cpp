// Draws a fixture scene offscreen and finds the colours where the scene puts them.
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_cache.h"
#include "render_test_util.h"

using namespace rendertest;

namespace {
// World point (x, y) to the reference screen with the fixture's camera (72 px per unit).
int SX(float x) { return static_cast<int>(640 + x * 72); }
int SY(float y) { return static_cast<int>(360 - y * 72); }
const std::array<int, 3> kBg{32, 32, 32}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kWhite{255, 255, 255},
    kYellow{255, 255, 0};
}  // namespace

TEST(Picture, SpritesLayersRotationFlipsTintsMasksAndParticlesLandWhereTheSceneSays) {
  Rig rig;
  rig.load("render/picture.json");
  rig.engine->step(1 / 60.0f);
  rig.system().renderFrame();
  struct Probe {
    const char* what;
    float x, y;
    std::array<int, 3> want;
  };
  const Probe probes[] = {
      {"background", 0, -4.5f, kBg},
      {"sprite at its position", -4, 2, kRed},
      {"sprite edge inside (0.45 of a unit)", -4.45f, 2.45f, kRed},
      {"just outside the sprite", -4.55f, 2, kBg},
      {"half-transparent blue over the background", 4.9f, 2, {16, 16, 143}},
      {"scale 2 widens it", 4 - 0.9f, 2, {16, 16, 143}},
      {"turned 45 degrees: the diamond's top", 0, 2.6f, kYellow},
      {"turned: the square's old corner is empty", 0.45f, 2.45f, kBg},
      {"higher sorting order on top", -2, -2, kGreen},
      {"inside the mask: shown", 1.75f, -2, kWhite},
      {"outside the mask's shape: hidden", 2.25f, -2, kBg},
      {"visible-outside, under the mask: hidden", 0.5f, -2.25f, kBg},
      {"visible-outside, clear of the mask: shown", 0.5f, -2.75f, kGreen},
      {"particles", 5, -3, kWhite},
  };
  for (auto& p : probes) EXPECT_TRUE(Near(rig.pixel(SX(p.x), SY(p.y)), p.want, 6)) << p.what;

  // The same frame through a PNG.
  auto file = std::filesystem::temp_directory_path() / "render_picture_test.png";
  ASSERT_TRUE(rig.device().saveScreenshot(file.string()));
  SDL_Surface* png = IMG_Load(file.string().c_str());
  ASSERT_NE(png, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(s->w, 1280);
  EXPECT_EQ(s->h, 720);
  Uint8 r, g, b, a;
  SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[SY(2) * (s->pitch / 4) + SX(-4)], s->format, &r, &g, &b, &a);
  EXPECT_TRUE(Near({r, g, b}, kRed));
  SDL_FreeSurface(s);
  SDL_FreeSurface(png);
  std::filesystem::remove(file);
}

namespace {
// The picture fixture drawn for two frames: a size is rasterised once it shows two frames
// running (the first frame borrows another), so every picture has its raster after them.
void LoadAndSettle(Rig& rig) {
  rig.load("render/picture.json");
  for (int i = 0; i < 2; ++i) {
    rig.engine->step(1 / 60.0f);
    rig.system().renderFrame();
  }
}
}  // namespace

TEST(Picture, EachPictureIsRasterisedOncePerSizeAndMasksAreReusedWhileStill) {
  Rig rig;
  LoadAndSettle(rig);
  int rasters = rig.device().textures().rasterisations();
  int masks = rig.system().maskCompositions();
  for (int i = 0; i < 5; ++i) {
    rig.engine->step(1 / 60.0f);
    rig.system().renderFrame();
  }
  EXPECT_EQ(rig.device().textures().rasterisations(), rasters);
  EXPECT_EQ(rig.system().maskCompositions(), masks);
  // Moving a masked sprite composes it again; a bigger draw of a picture of one colour (red) is
  // made from the few pixels it keeps, not rasterised again.
  rig.find("Inside")->transform().setPosition({2.1f, -2, 0});
  rig.find("Red")->transform().setLocalScale({3, 3, 1});
  rig.system().renderFrame();
  rig.system().renderFrame();
  EXPECT_EQ(rig.system().maskCompositions(), masks + 1);
  EXPECT_EQ(rig.device().textures().rasterisations(), rasters);
  EXPECT_TRUE(Near(rig.pixel(SX(-4 + 1.4f), SY(2)), kRed));
}

// Items in a cart that hops move with the cart's mask: drawn from the compositions they have, at
// their new place, not composed again every frame.
TEST(Picture, MaskedPicturesMovedWithTheirMaskAreNotComposedAgain) {
  Rig rig;
  LoadAndSettle(rig);
  int masks = rig.system().maskCompositions();
  for (const char* name : {"Mask", "Inside", "Outside"}) {
    eng::Vec3 p = rig.find(name)->transform().position();
    rig.find(name)->transform().setPosition({p.x + 1.3f, p.y + 0.4f, p.z});
  }
  rig.system().renderFrame();
  rig.system().renderFrame();
  EXPECT_EQ(rig.system().maskCompositions(), masks);
  EXPECT_TRUE(Near(rig.pixel(SX(1.75f + 1.3f), SY(-2 + 0.4f)), kWhite, 6)) << "inside the mask: shown";
  EXPECT_TRUE(Near(rig.pixel(SX(2.25f + 1.3f), SY(-2 + 0.4f)), kBg, 6)) << "outside the mask's shape: hidden";
  EXPECT_TRUE(Near(rig.pixel(SX(0.5f + 1.3f), SY(-2.75f + 0.4f)), kGreen, 6))
      << "visible-outside, clear of it";
  EXPECT_TRUE(Near(rig.pixel(SX(1.75f), SY(-2)), kBg, 6)) << "nothing left at the old place";
}

// A masked picture that squashes and stretches (a new size every frame) is composed from a
// raster it has: one per quarter octave it passes through at most, not one a frame; even when
// the nearest size is one only drawn unmasked (the sparks draw the same picture at 36 px).
TEST(Picture, AMaskedPictureGrowingEveryFrameIsNotRasterisedEveryFrame) {
  Rig rig;
  LoadAndSettle(rig);
  int rasters = rig.device().textures().rasterisations();
  int masks = rig.system().maskCompositions();
  for (int i = 1; i <= 12; ++i) {
    rig.find("Inside")->transform().setLocalScale({0.64f - 0.01f * i, 0.64f - 0.01f * i, 1});
    rig.system().renderFrame();
  }
  EXPECT_EQ(rig.system().maskCompositions(), masks + 12);
  EXPECT_LE(rig.device().textures().rasterisations(), rasters + 2);
}

TEST(Picture, MaskInteractionTable) {
  // A white square half covered by the mask's shape, for each interaction; no mask at all too.
  struct Case {
    eng::SpriteMaskInteraction mode;
    bool maskShown;
    bool inShown, outShown;
  };
  const Case cases[] = {
      {eng::SpriteMaskInteraction::None, true, true, true},
      {eng::SpriteMaskInteraction::VisibleInsideMask, true, true, false},
      {eng::SpriteMaskInteraction::VisibleOutsideMask, true, false, true},
      {eng::SpriteMaskInteraction::VisibleInsideMask, false, false, false},
      {eng::SpriteMaskInteraction::VisibleOutsideMask, false, true, true},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.load("render/picture.json");
    auto* sr = rig.find("Inside")->getComponent<eng::SpriteRenderer>();
    sr->maskInteraction = c.mode;
    rig.find("Outside")->setActive(false);
    rig.find("Mask")->setActive(c.maskShown);
    rig.system().renderFrame();
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " mask " << c.maskShown);
    EXPECT_EQ(Near(rig.pixel(SX(1.75f), SY(-2)), kWhite), c.inShown);
    EXPECT_EQ(Near(rig.pixel(SX(2.25f), SY(-2)), kWhite), c.outShown);
  }
}
