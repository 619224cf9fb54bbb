// The same frames of the real game drawn by the software renderer and by SDL's OpenGL renderer
// (llvmpipe here), each in a window on a private X server, compared pixel by pixel: the menu,
// the street, frames all through a section fade, a shelf section, the drinks machine zoomed in,
// the ice-cream station, section 6's games, the cash counter. Every frame is also checked for
// scrambled rows on its own, so a fault both renderers shared would still show.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ads/register_ads.h"
#include "app/loading_screen.h"
#include "app/register_game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/platform/device.h"
#include "engine/platform/modules.h"
#include "engine/render/camera.h"
#include "engine/render/install.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "feedback/register_feedback_audio.h"
#include "frame_compare.h"
#include "store/selection_controller.h"
#include "support/private_xvfb.h"
#include "support/window_game.h"

using conformance::Frame;
using testsupport::WindowGame;

namespace {

Frame Shot(WindowGame& p, const std::string& name) {
  Frame f;
  f.name = name;
  p.shot(f.px, f.w, f.h);
  return f;
}

// The frames, made the same way on each renderer.
void PlayFrames(const std::string& renderer, std::string& usedRenderer, std::vector<Frame>& out) {
  WindowGame p(renderer);
  if (!p.device() || p.device()->headless()) return;
  usedRenderer = p.device()->rendererName();
  p.start(1);
  p.seconds(1.5);
  out.push_back(Shot(p, "menu"));
  p.start(3);
  p.seconds(17);
  out.push_back(Shot(p, "street"));
  // Into the first listed section through the fade: covering, covered, uncovering.
  SelectionController& s = p.store();
  int first = s.gamePlayItem.remainingScene.at(0);
  s.ActivateFadder(first);
  const double marks[] = {0.4, 0.8, 1.2, 1.6, 2.5, 4.4, 4.8, 5.2, 5.6};
  double at = 0;
  for (double m : marks) {
    p.seconds(m - at);
    at = m;
    out.push_back(Shot(
        p, "fade into section " + std::to_string(first) + " at " + std::to_string(m).substr(0, 3) + " s"));
  }
  p.seconds(1.5);
  out.push_back(Shot(p, "section " + std::to_string(first)));
  // The other stations, switched to straight away (every section is listed for this).
  s.gamePlayItem.remainingScene = {0, 1, 2, 3, 4, 5, 6};
  auto enter = [&](int section, double wait, const std::string& name) {
    s.SwitchScene(section);
    p.seconds(wait);
    out.push_back(Shot(p, name));
  };
  enter(2, 1.5, "shelf section 2");
  enter(0, 1.5, "drinks machine");
  // Where the machine's zoom ends (a keypad press starts it).
  eng::Camera* cam = eng::Camera::main();
  ASSERT_NE(cam, nullptr);
  eng::SceneObject* view = &cam->gameObject();
  eng::CameraZoom* zoom = view->getComponent<eng::CameraZoom>();
  if (!zoom) zoom = view->addComponent<eng::CameraZoom>();
  zoom->zoomFactor = 1.6f;
  view->transform().setPosition({-0.27f, 1.08f, -10});
  p.seconds(0.5);
  out.push_back(Shot(p, "drinks machine zoomed"));
  zoom->zoomFactor = 1;
  view->transform().setPosition({0, 0, -10});
  enter(4, 5.5, "ice-cream station");
  for (int opening = 1; opening <= 3; ++opening) enter(6, 3, "section 6, opening " + std::to_string(opening));
  // Every listed section done: back to the street goes to the cash counter.
  for (int sec : s.gamePlayItem.remainingScene) s.gamePlayItem.sceneItems[size_t(sec)].isCompleted = true;
  s.SwitchScene(7);
  p.seconds(3);
  out.push_back(Shot(p, "cash counter"));
}

class RendererConformance : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = std::make_unique<testsupport::PrivateXvfb>();
    if (!xvfb_->running()) GTEST_SKIP() << "no Xvfb here";
    xvfb_->use();
  }
  std::unique_ptr<testsupport::PrivateXvfb> xvfb_;
};

}  // namespace

TEST_F(RendererConformance, SoftwareAndOpenGLDrawTheSameFramesWithoutScrambledRows) {
  std::string soft, gl;
  std::vector<Frame> a, b;
  // A private X server under a loaded machine now and then refuses the first connection: one
  // more try before the renderer counts as missing.
  for (int tries = 0; tries < 2 && soft != "software"; ++tries) {
    a.clear();
    PlayFrames("software", soft, a);
  }
  for (int tries = 0; tries < 2 && gl != "opengl"; ++tries) {
    b.clear();
    PlayFrames("opengl", gl, b);
  }
  ASSERT_EQ(soft, "software");
  ASSERT_EQ(gl, "opengl") << "OpenGL could not be made under Xvfb";
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GT(a.size(), 15u);
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(a[i].name);
    ASSERT_EQ(a[i].w, 1280);
    ASSERT_EQ(a[i].h, 720);
    double mismatch = conformance::Mismatch(a[i], b[i]);
    double tornSoft = conformance::TornRows(a[i]), tornGl = conformance::TornRows(b[i]);
    std::printf("%-40s mismatch %.4f%%  torn rows: software %.4f%%, opengl %.4f%%\n", a[i].name.c_str(),
                mismatch * 100, tornSoft * 100, tornGl * 100);
    if (const char* dir = std::getenv("CONFORMANCE_FRAMES")) {  // to look at them
      for (const Frame* fr : {&a[i], &b[i]}) {
        SDL_Surface* sf = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(fr->px.data()), fr->w,
                                                             fr->h, 32, fr->w * 4, SDL_PIXELFORMAT_ARGB8888);
        std::string file =
            std::string(dir) + "/" + std::to_string(i) + (fr == &a[i] ? "_software" : "_opengl") + ".png";
        IMG_SavePNG(sf, file.c_str());
        SDL_FreeSurface(sf);
      }
    }
    EXPECT_LT(mismatch, 0.005) << "the renderers disagree over " << mismatch * 100 << "% of the frame";
    EXPECT_LT(tornSoft, 0.002) << "software frame has scrambled rows";
    EXPECT_LT(tornGl, 0.002) << "OpenGL frame has scrambled rows";
  }
}

TEST(ScrambledRows, AFrameWhoseRowsAreShuffledIsRejected) {
  // A drawn frame: bands, a disc and soft edges, as the game's pictures are.
  Frame f;
  f.w = 640;
  f.h = 360;
  f.px.resize(size_t(f.w) * f.h);
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x) {
      int dx = x - 320, dy = y - 180;
      uint32_t c = y < 120 ? 0xFF9575F9u : (((x / 40) + (y / 40)) % 2 ? 0xFFFFE6CCu : 0xFFFFC27Au);
      if (dx * dx + dy * dy < 80 * 80) c = 0xFF50B0FFu;
      f.px[size_t(y) * f.w + x] = c;
    }
  EXPECT_LT(conformance::TornRows(f), 0.002);
  // The fade's fault: rows of the picture put back in the wrong places, over part of the frame.
  Frame scrambled = f;
  std::mt19937 rng(7);
  for (int y = 100; y < 300; ++y) {
    int from = int(rng() % 360);
    std::copy(f.px.begin() + ptrdiff_t(from) * f.w + 320, f.px.begin() + ptrdiff_t(from) * f.w + 640,
              scrambled.px.begin() + ptrdiff_t(y) * f.w + 320);
  }
  EXPECT_GT(conformance::TornRows(scrambled), 0.02);
  EXPECT_GT(conformance::Mismatch(f, scrambled), 0.05);
  EXPECT_LT(conformance::Mismatch(f, f), 1e-9);
}
