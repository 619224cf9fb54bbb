// The windowed path on a private X server (Xvfb): mouse events reach the engine in reference
// pixels whatever the window's size, screenshots of a window show what the scene draws, and
// the executable runs in a window. Skipped where Xvfb is not installed.
#include "engine/platform/window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/pointer.h"
#include "engine/core/run_options.h"
#include "engine/render/install.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "support/private_xvfb.h"

namespace fs = std::filesystem;

namespace {

std::string Fixture(const std::string& rel) { return std::string(SUPERMARKET_TEST_FIXTURES) + "/" + rel; }

// One private X server for the suite.
testsupport::PrivateXvfb& Xvfb() {
  static testsupport::PrivateXvfb x;
  return x;
}

struct Recorder : eng::PointerHandler {
  std::vector<eng::PointerEvent> events;
  bool handlePointer(const eng::PointerEvent& e) override {
    events.push_back(e);
    return true;
  }
};

class WindowOnXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Xvfb().running()) GTEST_SKIP() << "no Xvfb here";
    Xvfb().use();
  }

  // An engine drawing into a window of this size, the fixture scene loaded.
  struct Rig {
    eng::Engine engine;
    std::unique_ptr<eng::Window> window;
    Recorder recorder;
    Rig(int w, int h) {
      eng::Sprite::AddSearchFolder(Fixture("render/pictures"));
      eng::RunOptions o;
      o.width = w;
      o.height = h;
      eng::InstallRender(engine, o);
      window = std::make_unique<eng::Window>(engine);
      engine.addPointerHandler(&recorder, -100);
      std::string error;
      EXPECT_TRUE(engine.scenes().loadSceneFile(Fixture("platform/window.json"), "Window", 0, &error))
          << error;
      engine.step(1 / 60.0f);
      window->pumpEvents(engine);
    }
    eng::RenderDevice* device() { return eng::GetRenderDevice(engine); }
  };
  // The private X server can refuse a connection for a moment on a loaded machine (seen in CI:
  // "x11 not available" on the third window of a run); a fresh try then connects.
  static std::unique_ptr<Rig> MakeRig(int w, int h) {
    auto rig = std::make_unique<Rig>(w, h);
    for (int attempt = 1; attempt < 4 && !rig->device(); ++attempt) {
      rig.reset();
      ::usleep(200000);
      rig = std::make_unique<Rig>(w, h);
    }
    return rig;
  }
};

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 windowId) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

}  // namespace

TEST_F(WindowOnXvfb, MouseEventsArriveInScreenPixelsAtAnyWindowSize) {
  struct Case {
    int w, h;
    float scale, barX, barY;  // window pixels per screen pixel, bars beside a shape past 21:9
  };
  for (Case c : {Case{1280, 720, 1, 0, 0}, Case{1920, 1080, 1.5f, 0, 0}, Case{1280, 900, 1, 0, 0},
                 Case{1800, 600, 600.f / 720, (1800 - 1707 * 600.f / 720) / 2, 0}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto rigHolder = MakeRig(c.w, c.h);
    Rig& rig = *rigHolder;
    ASSERT_NE(rig.device(), nullptr);
    ASSERT_FALSE(rig.window->headless());
    int ww = 0, wh = 0;
    SDL_GetWindowSize(rig.device()->window(), &ww, &wh);
    ASSERT_EQ(ww, c.w);
    ASSERT_EQ(wh, c.h);

    // What pumpEvents hands on is already in the renderer's logical pixels: unchanged.
    rig.recorder.events.clear();  // the X server's own motion as the window appeared
    SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 100, 50, 0);
    rig.window->handleEvent(rig.engine, &down);
    SDL_Event touchMouse = Mouse(SDL_MOUSEMOTION, 5, 5, 0);
    touchMouse.motion.which = SDL_TOUCH_MOUSEID;  // made from a finger: not counted twice
    rig.window->handleEvent(rig.engine, &touchMouse);
    ASSERT_EQ(rig.recorder.events.size(), 1u);
    EXPECT_EQ(rig.recorder.events[0].phase, eng::PointerPhase::Down);
    EXPECT_EQ(rig.recorder.events[0].screen, (eng::Vec2{100, 50}));
    rig.recorder.events.clear();

    // Real events in window pixels go through SDL's queue and come out in reference pixels.
    Uint32 id = SDL_GetWindowID(rig.device()->window());
    const std::pair<float, float> points[] = {{640, 360}, {2, 2}, {1277, 717}, {200, 600}};
    for (auto [x, y] : points) {
      int wx = int(c.barX + x * c.scale), wy = int(c.barY + y * c.scale);
      for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e = Mouse(type, wx, wy, id);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      }
    }
    EXPECT_TRUE(rig.window->pumpEvents(rig.engine));
    // The X server may add motion of its own; look at presses and releases.
    std::vector<eng::PointerEvent> presses;
    for (auto& e : rig.recorder.events)
      if (e.phase != eng::PointerPhase::Move) presses.push_back(e);
    ASSERT_EQ(presses.size(), 8u);
    // Whole window pixels: a window pixel smaller than a screen pixel rounds off up to two.
    const float tol = c.scale < 1 ? 2.5f : 1.0f;
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(presses[2 * i].phase, eng::PointerPhase::Down);
      EXPECT_EQ(presses[2 * i + 1].phase, eng::PointerPhase::Up);
      EXPECT_NEAR(presses[2 * i].screen.x, points[i].first, tol);
      EXPECT_NEAR(presses[2 * i].screen.y, points[i].second, tol);
    }
  }
}

TEST_F(WindowOnXvfb, ScreenshotOfAWindowShowsTheSceneScaledAndFillingIt) {
  struct Case {
    int w, h;
    float scale, shiftY;  // window pixels per screen pixel; how far down a taller screen moves the scene
  };
  for (Case c : {Case{1920, 1080, 1.5f, 0}, Case{1280, 900, 1, 90}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto rigHolder = MakeRig(c.w, c.h);
    Rig& rig = *rigHolder;
    ASSERT_NE(rig.device(), nullptr);
    fs::path file = fs::temp_directory_path() / ("window_shot_" + std::to_string(::getpid()) + ".png");
    rig.window->renderFrame();
    rig.window->present();
    ASSERT_TRUE(rig.window->saveScreenshot(file.string()));
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    fs::remove(file);
    ASSERT_EQ(shot->w, c.w);
    ASSERT_EQ(shot->h, c.h);
    auto at = [&](float x, float y) {
      int px = int(x * c.scale), py = int(c.shiftY + y * c.scale);
      Uint32 v = static_cast<Uint32*>(shot->pixels)[py * (shot->pitch / 4) + px];
      return std::array<int, 3>{int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
    };
    EXPECT_EQ(at(352, 216), (std::array<int, 3>{255, 0, 0}));        // the red square
    EXPECT_EQ(at(928, 504), (std::array<int, 3>{0, 0, 255}));        // the blue one
    EXPECT_EQ(at(640, 360), (std::array<int, 3>{32, 32, 32}));       // background
    EXPECT_EQ(at(352 + 40, 216), (std::array<int, 3>{32, 32, 32}));  // just right of the red square
    // No bars: the strip a 16:9 view would leave shows the scene's background too.
    Uint32 top = static_cast<Uint32*>(shot->pixels)[10 * (shot->pitch / 4) + 10];
    EXPECT_EQ(top & 0xFFFFFF, 0x202020u);
    SDL_FreeSurface(shot);
  }
}

TEST_F(WindowOnXvfb, ExecutableRunsInAWindowAndWritesItsScreenshot) {
  if (!fs::exists(SUPERMARKET_EXE)) GTEST_SKIP() << "the executable is not built";
  fs::path dir = fs::temp_directory_path() / ("window_run_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path shot = dir / "f.png", log = dir / "out.txt", leaks = dir / "lsan.txt";
  // A sanitised build would fail on the X libraries' leftovers (see the suppressions below).
  std::ofstream(leaks) << "leak:libdbus-1.so\nleak:libxcb\nleak:libX11\nleak:realloc\n";
  std::string cmd = "LSAN_OPTIONS=suppressions=" + leaks.string() + " " + std::string(SUPERMARKET_EXE) +
                    " --mute --seconds 3 --screenshot " + shot.string() + " --at 2 --data-dir " +
                    dir.string() + " > " + log.string() + " 2>&1";
  int rc = std::system(cmd.c_str());
  std::ifstream in(log);
  std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd << "\n" << out;
  EXPECT_NE(out.find("Renderer: "), std::string::npos) << out;  // a window, not headless
  EXPECT_TRUE(fs::exists(shot));
  if (fs::exists(shot)) {
    EXPECT_GT(fs::file_size(shot), 1000u);
  }
  fs::remove_all(dir);
}

// The X server going away mid-run (a closed remote session, a crashed server) ends the game
// with a line of its own and a clean exit, not with Xlib's message and status 1.
TEST_F(WindowOnXvfb, TheDisplayGoingAwayMidRunEndsTheGameCleanly) {
  if (!fs::exists(SUPERMARKET_EXE)) GTEST_SKIP() << "the executable is not built";
  testsupport::PrivateXvfb own;  // the suite's server stays up for the other tests
  ASSERT_TRUE(own.running());
  fs::path dir = fs::temp_directory_path() / ("window_lost_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path log = dir / "out.txt";
  std::string cmd = "DISPLAY=" + own.display() + " " + std::string(SUPERMARKET_EXE) +
                    " --mute --seconds 120 --data-dir " + dir.string() + " > " + log.string() +
                    " 2>&1; echo $? > " + (dir / "status").string();
  std::thread game([cmd] { std::system(cmd.c_str()); });
  auto read = [&](const fs::path& f) {
    std::ifstream in(f);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // The window draws once its first pictures are kept (its log is not flushed before the end).
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(dir / "rasters") && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  own.stop();
  game.join();
  std::string out = read(log);
  EXPECT_NE(out.find("Renderer: "), std::string::npos) << out;
  EXPECT_NE(out.find("The display went away"), std::string::npos) << out;
  EXPECT_EQ(read(dir / "status"), "0\n") << out;
  fs::remove_all(dir);
}

// The software renderer never touches OpenGL: Mesa's driver and the LLVM under it (tens of
// megabytes, a tenth of a second to load) stay out of the process.
TEST_F(WindowOnXvfb, TheSoftwareRendererLoadsNoOpenGL) {
  if (!fs::exists(SUPERMARKET_EXE)) GTEST_SKIP() << "the executable is not built";
  fs::path dir = fs::temp_directory_path() / ("window_gl_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path shot = dir / "f.png", leaks = dir / "lsan.txt";
  std::ofstream(leaks) << "leak:libdbus-1.so\nleak:libxcb\nleak:libX11\nleak:realloc\n";
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("SUPERMARKET_RENDERER", "software", 1);
    ::setenv("LSAN_OPTIONS", ("suppressions=" + leaks.string()).c_str(), 1);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execl(SUPERMARKET_EXE, SUPERMARKET_EXE, "--mute", "--seconds", "30", "--screenshot", shot.c_str(),
            "--at", "1", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Once the first screenshot is written the window and its renderer are up.
  for (int i = 0; i < 1200 && !fs::exists(shot); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
  std::string maps((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(fs::exists(shot)) << "the game did not get to its first screenshot";
  EXPECT_NE(maps.find("libSDL2"), std::string::npos) << "no maps read";
  // Nor libcurl and its thirty libraries: the game fetches nothing until it needs to.
  for (const char* lib : {"libLLVM", "libGLX_mesa", "swrast_dri", "libgallium", "libEGL_mesa", "libcurl"})
    EXPECT_EQ(maps.find(lib), std::string::npos) << lib << " is loaded";
  fs::remove_all(dir);
}

// A scene loaded after the first frame: its pictures are made on the worker while the window
// keeps showing the last frame, so no frame of the main thread stalls to make the new big
// picture; then the new scene shows.
TEST_F(WindowOnXvfb, ANewScenesPicturesAreMadeOnTheWorkerWhileTheLastFrameStays) {
  ::setenv("SUPERMARKET_RENDERER", "software", 1);
  auto rigHolder = MakeRig(1280, 720);
  Rig& rig = *rigHolder;
  ::unsetenv("SUPERMARKET_RENDERER");
  ASSERT_NE(rig.device(), nullptr);
  eng::RenderSystem* rs = eng::GetRenderSystem(rig.engine);
  rig.window->renderFrame(true);
  rig.window->present();
  ASSERT_FALSE(rs->heldLastFrame()) << "the first frame is never held: nothing is on screen yet";
  fs::path scene = fs::temp_directory_path() / ("held_frame_" + std::to_string(::getpid()) + ".json");
  std::ofstream(scene) << R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Backdrop", "components": [{"type": "SpriteRenderer", "sprite": "backdrop"}]}]})";
  std::string error;
  ASSERT_TRUE(rig.engine.scenes().loadSceneFile(scene.string(), "Held", 1, &error)) << error;
  fs::remove(scene);
  long onMain = rig.device()->textures().pixelsOnMain();
  int held = 0;
  for (int i = 0; i < 200; ++i) {
    rig.engine.step(1 / 60.0f);
    rig.window->renderFrame(true);
    rig.window->present();
    if (!rs->heldLastFrame()) break;
    ++held;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(held, 1) << "the new scene was drawn at once";
  EXPECT_LE(held, eng::RenderSystem::kHoldFrames);
  EXPECT_EQ(rig.device()->textures().pixelsOnMain(), onMain) << "the backdrop was made on the main thread";
  EXPECT_GE(rig.device()->textures().adopted(), 1);
}

// The X, xcb and D-Bus client libraries under SDL's video keep a few allocations for the life
// of the process; they are not this code's. Some come from Mesa's xcb extension libraries,
// unloaded by then and so unnamed: they are the only realloc callers, hence the last line.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libxcb\nleak:libX11\nleak:realloc\n";
}
