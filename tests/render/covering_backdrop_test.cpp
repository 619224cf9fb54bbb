// A backdrop that covers the whole output hides what is drawn before it, so the software
// renderer starts the frame from it: the frames look as if everything were drawn, and a
// backdrop with any clear pixel, a tint that lets the street through, or a place or turn that
// leaves a pixel of the output uncovered draws everything as before.
#include "engine/core/scene_object.h"
#include "engine/render/draw2d.h"
#include "engine/render/sprite_renderer.h"
#include "render_test_util.h"

using namespace rendertest;

namespace {
const std::array<int, 3> kBackdrop{48, 80, 160}, kRed{255, 0, 0}, kYellow{255, 255, 0}, kGreen{0, 255, 0};

// The backdrop's corners on the reference screen (1778 x 1000 picture pixels at 72 px a unit).
std::array<eng::Vec2, 4> Placed(float dx = 0, float turnDeg = 0, bool mirrored = false, float zoom = 1) {
  const float hw = 17.78f * 72 / 2 * zoom, hh = 360 * zoom, r = turnDeg * 3.14159265f / 180;
  std::array<eng::Vec2, 4> q;
  const eng::Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  for (int i = 0; i < 4; ++i) {
    eng::Vec2 p = local[mirrored ? (i ^ 1) : i];
    q[size_t(i)] = {640 + dx + p.x * std::cos(r) - p.y * std::sin(r),
                    360 + p.x * std::sin(r) + p.y * std::cos(r)};
  }
  return q;
}
}  // namespace

TEST(CoveringBackdrop, OnlyAnOpaquePictureOverEveryPixelCoversTheOutput) {
  Rig rig(false);
  auto dev = eng::RenderDevice::CreateOffscreen();
  ASSERT_TRUE(dev);
  const eng::Sprite* whole = eng::Sprite::Find("backdrop");
  const eng::Sprite* holed = eng::Sprite::Find("backdrop_hole");
  struct Case {
    const char* what;
    const eng::Sprite* sprite;
    std::array<eng::Vec2, 4> corners;
    float alpha;
    bool covers;
  } cases[] = {
      {"in place", whole, Placed(), 1, true},
      {"mirrored", whole, Placed(0, 0, true), 1, true},
      {"with a clear window", holed, Placed(), 1, false},
      {"see-through", whole, Placed(), 0.98f, false},
      {"two pixels short of the left edge", whole, Placed(2.1f), 1, false},
      {"turned", whole, Placed(0, 0.5f), 1, false},
      // A zoom's passing size is drawn scaled from the raster made above, not made anew.
      {"zoomed in", whole, Placed(0, 0, false, 1.1f), 1, true},
      {"zoomed in, with a clear window", holed, Placed(0, 0, false, 1.1f), 1, false},
  };
  for (const Case& c : cases) {
    eng::Draw2D d(*dev);
    EXPECT_EQ(d.coversOutput(c.sprite, c.corners, {1, 1, 1, c.alpha}), c.covers) << c.what;
  }
}

TEST(CoveringBackdrop, FramesUnderAndOverItLookAsIfEverythingWereDrawn) {
  Rig rig;
  rig.load("render/backdrop.json");
  auto show = [&](const char* name, bool on) {
    rig.find(name)->getComponent<eng::SpriteRenderer>()->setEnabled(on);
  };
  auto frame = [&] {
    rig.engine->step(1 / 60.0f);
    rig.system().renderFrame();
  };
  frame();
  EXPECT_TRUE(Near(rig.pixel(640, 360), kYellow)) << "the street, before any backdrop";

  // Through a window in the backdrop the street of this frame shows, not the last frame's.
  show("Earlier", false);
  show("Holed Backdrop", true);
  frame();
  EXPECT_TRUE(Near(rig.pixel(640, 360), kRed)) << "the window";
  EXPECT_TRUE(Near(rig.pixel(100, 100), kBackdrop));

  // Over the whole backdrop: it and what lies on it are drawn, the street is hidden.
  show("Holed Backdrop", false);
  show("Earlier", true);
  show("Backdrop", true);
  frame();
  for (auto [x, y] : {std::pair{640, 360}, {0, 0}, {1279, 0}, {0, 719}, {1279, 719}})
    EXPECT_TRUE(Near(rig.pixel(x, y), kBackdrop)) << x << "," << y;
  EXPECT_TRUE(Near(rig.pixel(640 + 3 * 72, 360), kGreen)) << "over the backdrop";
}

// A backdrop where it was last frame is only put back where the last frame drew over it: a
// picture moving over it leaves nothing behind, and a kept frame is the frame drawn whole. So
// also for a backdrop drawn scaled from the largest raster there is (7168 pixels wide, made at
// 4096, as the street at 1920x1080).
TEST(CoveringBackdrop, AKeptBackdropLeavesNothingBehindAMovingPicture) {
  struct Case {
    const char* what;
    const char* backdrop;
    float scale;
  } cases[] = {{"at its own size", "Backdrop", 1}, {"scaled", "Striped Backdrop", 3.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.load("render/backdrop.json");
    eng::SceneObject* backdrop = rig.find(c.backdrop);
    backdrop->getComponent<eng::SpriteRenderer>()->setEnabled(true);
    backdrop->transform().setLocalScale({c.scale, c.scale, 1});
    eng::SceneObject* top = rig.find("Top");
    auto frame = [&] {
      rig.engine->step(1 / 60.0f);
      rig.system().renderFrame();
    };
    auto pixels = [&] {
      std::vector<uint32_t> argb;
      int w = 0, h = 0;
      EXPECT_TRUE(rig.device().readFrame(argb, w, h));
      return argb;
    };
    frame();
    int kept = rig.system().coversKept();
    const std::pair<float, float> places[] = {{3, 0}, {-3, 1}, {-3, 1}, {0, -2}, {6, 3}};
    std::pair<float, float> last = places[0];
    for (auto [x, y] : places) {
      top->transform().setPosition({x, y, 0});
      frame();
      int px = 640 + int(x * 72), py = 360 - int(y * 72);
      EXPECT_TRUE(Near(rig.pixel(px, py), kGreen)) << "at " << x << "," << y;
      if (last != std::pair{x, y} && c.scale == 1) {
        int ox = 640 + int(last.first * 72), oy = 360 - int(last.second * 72);
        EXPECT_TRUE(Near(rig.pixel(ox, oy), kBackdrop))
            << "left behind at " << last.first << "," << last.second;
      }
      last = {x, y};
    }
    EXPECT_EQ(rig.system().coversKept(), kept + 5) << "the backdrop was drawn whole every frame";
    std::vector<uint32_t> keptFrame = pixels();
    // A step aside and back: the frame is drawn whole.
    backdrop->transform().setPosition({0.5f, 0, 0});
    frame();
    backdrop->transform().setPosition({0, 0, 0});
    frame();
    EXPECT_EQ(rig.system().coversKept(), kept + 5);
    std::vector<uint32_t> whole = pixels();
    ASSERT_EQ(keptFrame.size(), whole.size());
    size_t differ = 0;
    for (size_t i = 0; i < whole.size(); ++i) differ += keptFrame[i] != whole[i];
    EXPECT_EQ(differ, 0u) << "pixels of the kept frame that are not those of the frame drawn whole";
  }
}
