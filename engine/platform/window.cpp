#include "engine/platform/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#if defined(__linux__)
#include <dlfcn.h>
#include <unistd.h>
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/run_options.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

namespace eng {

#ifdef __EMSCRIPTEN__
namespace {
// The page's safe area (CSS env(safe-area-inset-*), which page.js reads) as fractions of the
// canvas: left, top, right, bottom. 0 when the page cannot tell.
EM_JS(int, PageInsets, (float* out), {
  if (!Module.safeArea || !Module.canvas) return 0;
  const inset = Module.safeArea();
  const box = Module.canvas.getBoundingClientRect();
  if (!box.width || !box.height) return 0;
  const size = [ box.width, box.height, box.width, box.height ];
  for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = Math.min(0.4, inset[i] / size[i]);
  return 1;
});

// Followed every frame: a turn of the tablet changes it together with the page's size.
void FollowPageSafeArea() {
  float f[4] = {};
  if (!PageInsets(f)) return;
  if (f[0] == 0 && f[1] == 0 && f[2] == 0 && f[3] == 0) {
    Screen::resetSafeArea();
    return;
  }
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // The game's safe area has its origin at the lower left.
  Screen::setSafeArea({f[0] * w, f[3] * h, w * (1 - f[0] - f[2]), h * (1 - f[1] - f[3])});
}
}  // namespace
#endif

namespace {

#if defined(__linux__)
// Xlib ends the process with its own message (and status 1) when the X server goes away; the
// game says it in its words and ends cleanly instead. Nothing more can be drawn or read by
// then, so there is nothing to save or close: the log is flushed and the process ends.
int DisplayWentAway(void*) {
  Log::Info("The display went away (its X server closed the connection): the game ends");
  std::fflush(stdout);
  std::fflush(stderr);
  ::_exit(0);
}

void WatchForTheDisplayGoingAway() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  // SDL loads Xlib itself; the handler goes to that same library.
  void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return;
  using Handler = int (*)(void*);
  if (auto set = reinterpret_cast<Handler (*)(Handler)>(::dlsym(xlib, "XSetIOErrorHandler")))
    set(&DisplayWentAway);
  ::dlclose(xlib);
}
#else
void WatchForTheDisplayGoingAway() {}
#endif

}  // namespace

Window::Window(Engine& engine)
    : device_(engine.service<RenderDevice>()), system_(engine.service<RenderSystem>()) {
  if (device_ && !device_->headless()) WatchForTheDisplayGoingAway();
}

Window::~Window() = default;

bool Window::headless() const { return !device_ || device_->headless(); }

void Window::setPaused(bool p) {
  if (p == paused_) return;
  paused_ = p;
  Log::Info(p ? "App in the background: paused" : "App in the foreground: playing");
  if (onPause) onPause(p);
}

void Window::cancelPresses(Engine& engine) {
  mouseDown_ = false;
  fingers_.clear();  // their releases, if they still come, belong to no press
  engine.cancelPointers();
}

int Window::fingerIndex(long long id, bool add) {
  auto it = std::find(fingers_.begin(), fingers_.end(), id);
  if (it != fingers_.end()) return static_cast<int>(it - fingers_.begin());
  if (!add) return -1;
  // A free slot keeps numbers stable: the first finger down while none is held is finger 0.
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == -1) {
      fingers_[i] = id;
      return static_cast<int>(i);
    }
  fingers_.push_back(id);
  return static_cast<int>(fingers_.size() - 1);
}

bool Window::handleEvent(Engine& engine, const void* raw) {
  const SDL_Event& ev = *static_cast<const SDL_Event*>(raw);
  auto pointer = [&](PointerPhase phase, float x, float y, int finger) {
    PointerEvent e;
    e.phase = phase;
    e.screen = {x, y};
    e.finger = finger;
    engine.dispatchPointer(e);
  };
  switch (ev.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as mouse events; the finger events already count them.
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = ev.type == SDL_MOUSEBUTTONDOWN;
      pointer(mouseDown_ ? PointerPhase::Down : PointerPhase::Up, float(ev.button.x), float(ev.button.y), 0);
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer(PointerPhase::Move, float(ev.motion.x), float(ev.motion.y), 0);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // made from the mouse
      long long id = static_cast<long long>(ev.tfinger.fingerId);
      int n = fingerIndex(id, ev.type == SDL_FINGERDOWN);
      if (n < 0) break;
      // The renderer gives finger positions in 0..1 of the (logical) screen.
      float x = ev.tfinger.x * Screen::width(), y = ev.tfinger.y * Screen::height();
      PointerPhase ph = ev.type == SDL_FINGERDOWN ? PointerPhase::Down
                        : ev.type == SDL_FINGERUP ? PointerPhase::Up
                                                  : PointerPhase::Move;
      pointer(ph, x, y, n);
      if (ev.type == SDL_FINGERUP) {
        fingers_[n] = -1;
        while (!fingers_.empty() && fingers_.back() == -1) fingers_.pop_back();
      }
      break;
    }
    case SDL_KEYDOWN: {
      if (ev.key.repeat) break;
      SDL_Keycode k = ev.key.keysym.sym;
      if (k == SDLK_ESCAPE)
        engine.input().onKey(Key::Escape);
      else if (k == SDLK_AC_BACK)
        engine.input().onKey(Key::Back);
      else if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT)))
        toggleFullscreen();
      break;
    }
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        // A release while hidden, unfocused or outside never arrives: what is pressed now
        // is let go, so a press cannot count as held across it.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_LEAVE:
          cancelPresses(engine);
          break;
        default:
          break;
      }
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          minimised_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focusLost_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focusLost_ = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (device_) device_->onResized();
          break;
        default:
          break;
      }
      setPaused(minimised_ || focusLost_);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      cancelPresses(engine);
      minimised_ = true;
      setPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      minimised_ = false;
      setPaused(focusLost_);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      Log::Info("Render targets reset: making the pictures again");
      if (system_) system_->onTargetsReset();
      break;
    default:
      break;
  }
  return true;
}

bool Window::pumpEvents(Engine& engine) {
  if (headless()) return !engine.quitRequested();
  SDL_Event ev;
  bool open = true;
  while (SDL_PollEvent(&ev))
    if (!handleEvent(engine, &ev)) open = false;
#ifdef __EMSCRIPTEN__
  FollowPageSafeArea();
#endif
  return open && !engine.quitRequested();
}

void Window::renderFrame(bool toShow) {
  if (system_) system_->renderFrame(toShow);
}

void Window::present() {
  if (!device_) return;
  // A held frame was not drawn: the screen keeps the last one (and the pace below holds).
  if (!system_ || !system_->heldLastFrame()) device_->present();
  // The software renderer has no vsync: keep to about 60 frames a second instead of spinning.
  if (device_->rendererName() == "software" && !device_->headless()) {
    Uint64 now = SDL_GetTicks64();
    Uint64 next = lastPresent_ + 16;
    if (lastPresent_ && now < next) SDL_Delay(static_cast<Uint32>(next - now));
    lastPresent_ = SDL_GetTicks64();
  }
}

bool Window::saveScreenshot(const std::string& file) {
  if (!device_) {
    Log::Error("No renderer to take the screenshot " + file);
    return false;
  }
  // Drawn again so the picture is the current frame whether or not it was presented.
  renderFrame();
  return device_->saveScreenshot(file);
}

void Window::toggleFullscreen() {
  if (device_) device_->toggleFullscreen();
}

}  // namespace eng
