#include "engine/render/render_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/render/raster_folder.h"
#include "engine/render/screen.h"
#include "engine/render/texture_cache.h"

namespace eng {
namespace {

// Matches anywhere in the name, since drivers put details around it, as in "llvmpipe (LLVM ...)".
// An empty name matches nothing, so a failed query leaves OpenGL in use.
bool IsCpuRasteriser(const std::string& glName) {
  for (const char* n : {"llvmpipe", "softpipe", "SWR", "Software Rasterizer"})
    if (glName.find(n) != std::string::npos) return true;
  return false;
}

// The OpenGL implementation behind the renderer just made (its context is current).
std::string CurrentGlRenderer() {
  using GetString = const unsigned char* (*)(unsigned);
  // Looked up through SDL at run time, so nothing here links to an OpenGL library; a null lookup
  // ends as an empty name.
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned kGlRenderer = 0x1F01;
  const unsigned char* s = get ? get(kGlRenderer) : nullptr;
  return s ? reinterpret_cast<const char*>(s) : "";
}

// SDL's OpenGL renderer, or its OpenGL ES 2 one where that is all there is (WebGL).
const char* GlDriver() {
  bool es2 = false;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) != 0 || !info.name) continue;
    if (std::string(info.name) == "opengl") return "opengl";
    es2 |= std::string(info.name) == "opengles2";
  }
  return es2 ? "opengles2" : "opengl";
}

}  // namespace

RendererChoice ChooseRenderer(const std::string& forced, const std::string& gpuFolder, std::string* note) {
  if (forced == "software") return RendererChoice::Software;
  if (forced == "opengl") return RendererChoice::OpenGL;
  if (!forced.empty() && forced != "auto" && note)
    *note = "unknown renderer \"" + forced + "\" (software, opengl or auto); choosing by itself";
  // In a browser SDL draws through the page's WebGL, which is the browser's to place on its GPU.
  if (const char* video = SDL_GetCurrentVideoDriver(); video && std::string(video) == "emscripten")
    return RendererChoice::OpenGL;
  // A graphics card shows as a DRM render node the user may open; without one OpenGL could only
  // be a CPU rasteriser, which draws the same as the software renderer for far more CPU time,
  // and asking OpenGL itself would load it (and LLVM) just to find that out.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(gpuFolder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) != 0) continue;
    std::error_code lec;
    std::string driver =
        std::filesystem::read_symlink("/sys/class/drm/" + name + "/device/driver", lec).filename().string();
    if (driver == "vgem") continue;  // a memory-only stand-in, not a GPU
    int fd = ::open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    ::close(fd);
    return RendererChoice::OpenGL;
  }
  return RendererChoice::Software;
}

std::string RequestedRenderer() {
  // A variable set to nothing counts as unset, so the setting still applies; a setting that is not
  // a string is ignored.
  if (const char* e = std::getenv("SUPERMARKET_RENDERER"); e && *e) return e;
  const nlohmann::json& all = Settings::All();
  if (all.contains("renderer") && all["renderer"].is_string()) return all["renderer"].get<std::string>();
  return {};
}

Vec2 FitScreen(int outW, int outH) {
  if (outW <= 0 || outH <= 0) return {float(kReferenceWidth), float(kReferenceHeight)};
  // The reference screen always fits whole; the longer side shows more. Past 4:3 and 21:9 the
  // screen keeps to those shapes (bars), so the scenes' backgrounds only need to reach so far.
  const float ref = float(kReferenceWidth) / kReferenceHeight;
  if (outH > outW) {
    float portrait = std::max(float(outW) / float(outH), 1 / kWidestAspect);
    return {float(kReferenceWidth), std::round(kReferenceWidth / portrait)};
  }
  float aspect = std::clamp(float(outW) / float(outH), kNarrowestAspect, kWidestAspect);
  if (aspect >= ref) return {std::round(kReferenceHeight * aspect), float(kReferenceHeight)};
  return {float(kReferenceWidth), std::round(kReferenceWidth / aspect)};
}

std::unique_ptr<RenderDevice> RenderDevice::Create(const RunOptions& options) {
  std::unique_ptr<RenderDevice> d(new RenderDevice());
  bool ok = options.headless ? d->initOffscreen(options.width, options.height) : d->init(options);
  // Returning null destroys the half-built device, so init may stop at any step: the destructor
  // releases whatever had been made by then.
  if (!ok) return nullptr;
  return d;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height) {
  std::unique_ptr<RenderDevice> d(new RenderDevice());
  if (!d->initOffscreen(width, height)) return nullptr;
  return d;
}

bool RenderDevice::initOffscreen(int w, int h) {
  w = std::clamp(w, 16, 8192);
  h = std::clamp(h, 16, 8192);
  // The renderer draws into this surface without owning it, so the device keeps it until the
  // renderer is gone.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    Log::Error(std::string("Cannot make the offscreen surface: ") + SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(std::string("Cannot make the offscreen renderer: ") + SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  rendererName_ = "software";
  textures_ = std::make_unique<TextureCache>(renderer_, false);
  textures_->setKeepPixels(true);
  onResized();
  return true;
}

bool RenderDevice::makeRenderer(bool software) {
  if (software) {
    // The window's own pixels, not a texture of an accelerated renderer behind SDL's back.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The driver hint outranks the flags: left at "opengl" by a first try, it would give OpenGL.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  } else {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, GlDriver());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  return renderer_ != nullptr;
}

bool RenderDevice::openWindow(const RunOptions& o, bool gl) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (gl ? SDL_WINDOW_OPENGL : 0);
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Supermarket", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(o.width, 64), std::max(o.height, 36), flags);
  if (!window_) {
    Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
    return false;
  }
  setWindowIcon();
  return true;
}

void RenderDevice::setWindowIcon() {
  // The picture the launcher shows, so the window's own entry in a dock or task switcher
  // matches it (X11 takes it as _NET_WM_ICON; Wayland asks the desktop entry instead).
  std::string picture = Settings::GetString("windowIcon");
  if (picture.empty()) return;
  std::string file = Paths::FindAsset(picture);
  SDL_RWops* in = file.empty() ? nullptr : SDL_RWFromFile(file.c_str(), "rb");
  const int size = 128;
  SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
  if (in) SDL_RWclose(in);
  if (!icon) {
    Log::Error("Cannot draw the window icon " + picture +
               (file.empty() ? ": not found" : ": " + std::string(IMG_GetError())));
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

namespace {
bool g_noDisplay = false;
}  // namespace

bool RenderDevice::NoDisplay() { return g_noDisplay; }

bool RenderDevice::init(const RunOptions& o) {
  // The window's class (X11 WM_CLASS) and app id (Wayland) are the application identifier, the
  // name of the desktop entry, so a dock puts the window under the launcher's own icon instead
  // of an entry of its own. Set before video starts, which reads them; a user's own value stays.
  const std::string appId = Settings::ApplicationIdentifier();
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "Supermarket");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // dropped by the window; kept for old drivers
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // SDL opens the X input method as video starts, and the local one reads the locale's whole
  // table of compose sequences (half a megabyte of text, the longest step of the start). The
  // game takes no typed text, so it gets an empty table; the user's own setting stays, and so
  // do programs started later (a browser for a link), which get the variable back as it was.
  const bool composeGiven = std::getenv("XCOMPOSEFILE") != nullptr;
  if (!composeGiven) setenv("XCOMPOSEFILE", "/dev/null", 1);
  bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!composeGiven) unsetenv("XCOMPOSEFILE");
  if (!started) {
    Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
    return false;
  }
  ownsVideo_ = true;
  // Without a display SDL settles on a driver that shows nothing; asked for by name it is a
  // test's or a user's choice.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    g_noDisplay = true;
    return false;
  }

  std::string requested = RequestedRenderer(), note;
  RendererChoice choice = ChooseRenderer(requested, "/dev/dri", &note);
  if (!note.empty()) Log::Error(note);
  bool forced = choice == RendererChoice::OpenGL ? requested == "opengl" : requested == "software";
  bool software = choice == RendererChoice::Software;
  if (!openWindow(o, !software)) return false;
  std::string glName;
  if (!software) {
    if (makeRenderer(false)) {
      glName = CurrentGlRenderer();
      // A card was found but OpenGL still runs on the CPU (a virtual X server, a missing
      // driver): the software renderer draws the same for less. Asked for by name, it stays.
      if (!forced && IsCpuRasteriser(glName)) {
        Log::Info("OpenGL is " + glName + ": using the software renderer");
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        software = true;
      }
    } else {
      Log::Error(std::string("No OpenGL renderer (") + SDL_GetError() + "); using software");
      software = true;
    }
  }
  // The software renderer draws into the window it has, made for OpenGL or not; only where
  // that fails is the window made again without OpenGL.
  if (software && !makeRenderer(true)) {
    bool reopened = false;
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL) {
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      reopened = openWindow(o, false) && makeRenderer(true);
    }
    if (!reopened) {
      Log::Error(std::string("Cannot make a renderer: ") + SDL_GetError());
      return false;
    }
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  rendererName_ = info.name ? info.name : "?";
  Log::Info("Renderer: " + rendererName_ + (glName.empty() ? std::string() : " (OpenGL is " + glName + ")"));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  textures_ = std::make_unique<TextureCache>(renderer_, !software);
  textures_->setKeepPixels(software);
  DropOldRasterFolder(Paths::DataFolder() + "/rasters", RasterFolder());
  textures_->keepFilesIn(RasterFolder());
  onResized();
  return true;
}

// Goes from dependents to what they depend on: textures belong to the renderer, the renderer draws
// into the surface or window, and the window needs the video subsystem.
RenderDevice::~RenderDevice() {
  textures_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

float RenderDevice::pixelScale() const {
  int w = Screen::width(), h = Screen::height();
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return std::max(0.25f, std::min(float(w) / Screen::width(), float(h) / Screen::height()));
}

void RenderDevice::toggleFullscreen() {
  if (!window_) return;
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  onResized();
}

bool RenderDevice::fullscreen() const {
  // SDL's desktop fullscreen flag contains the plain fullscreen bit, so either mode counts.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void RenderDevice::onTargetsReset() {
  if (textures_) textures_->dropTextures();
}

void RenderDevice::onResized() {
  if (!renderer_) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Vec2 fit = FitScreen(w, h);
  Screen::setSize(int(fit.x), int(fit.y));
  // A whole number of screen units rarely has the output's exact shape (1366x768, 768x1024), and
  // SDL's letterbox rounds the view down: the last row or column of the output would never be
  // drawn. Where the shape differs by less than a unit, the view overfills it by that fraction
  // instead; bars (past 4:3 and 21:9) stay bars.
  bool fills = w > 0 && h > 0 && std::fabs(fit.x * float(h) / float(w) - fit.y) < 1.0f;
  SDL_SetHint(SDL_HINT_RENDER_LOGICAL_SIZE_MODE, fills ? "overscan" : "letterbox");
  SDL_RenderSetLogicalSize(renderer_, Screen::width(), Screen::height());
}

// On a 1920x1920 output with a 1280x960 screen the scale is 1.5 and the view is 1920x1440 at y
// 240, with a bar above and below.
bool RenderDevice::outputView(float& scale, int& x, int& y, int& w, int& h) const {
  if (!renderer_) return false;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  scale = sx;
  SDL_RenderLogicalToWindow(renderer_, 0, 0, &x, &y);
  // The small addition absorbs float error: a product of 1919.9999 would otherwise floor to 1919
  // and lose a column.
  w = static_cast<int>(std::floor(Screen::width() * sx + 0.01f));
  h = static_cast<int>(std::floor(Screen::height() * sy + 0.01f));
  x = std::clamp(x, 0, ow);
  y = std::clamp(y, 0, oh);
  w = std::min(w, ow - x);
  h = std::min(h, oh - y);
  return w > 0 && h > 0;
}

bool RenderDevice::softwareView(SoftwareView& v) {
  if (!renderer_ || rendererName_ != "software") return false;
  // The window surface is asked for on each call and not kept, since SDL replaces it when the
  // window is resized; SDL owns it, so it is not freed here.
  SDL_Surface* t = surface_ ? surface_ : SDL_GetWindowSurface(window_);
  // Alpha is not checked, so surfaces with or without an alpha channel pass. One that needs
  // locking is refused, as its pixels cannot be written directly.
  if (!t || t->format->BytesPerPixel != 4 || t->format->Rmask != 0xFF0000 || t->format->Gmask != 0xFF00 ||
      t->format->Bmask != 0xFF || SDL_MUSTLOCK(t)) {
    // Logged once per device, so a wrong format does not fill the log with a line for each call.
    if (!warnedFormat_) Log::Error("The software renderer's target is not 32-bit RGB: nothing is drawn");
    warnedFormat_ = true;
    return false;
  }
  v.target = t;
  if (!outputView(v.scale, v.x, v.y, v.w, v.h)) return false;
  // Never past the surface itself (a window surface can lag a resize by a frame).
  v.w = std::min(v.w, t->w - v.x);
  v.h = std::min(v.h, t->h - v.y);
  return v.w > 0 && v.h > 0;
}

void RenderDevice::present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

namespace {
// The caller owns the returned surface and must free it; null means the surface or the read
// failed.
SDL_Surface* ReadBack(SDL_Renderer* r) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  // Read the whole output, letterbox included: the viewport must not clip the read.
  SDL_Rect vp;
  SDL_RenderGetViewport(r, &vp);
  float sx, sy;
  SDL_RenderGetScale(r, &sx, &sy);
  int lw, lh;
  SDL_RenderGetLogicalSize(r, &lw, &lh);
  SDL_RenderSetLogicalSize(r, 0, 0);
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderSetScale(r, 1, 1);
  int rc = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
  // Done before the result is checked, so a failed read also leaves the renderer with its logical
  // size. Setting it makes SDL work out the viewport and scale again; zero means none was set.
  if (lw > 0) SDL_RenderSetLogicalSize(r, lw, lh);
  if (rc != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}
}  // namespace

bool RenderDevice::saveScreenshot(const std::string& file) {
  if (!renderer_) return false;
  SDL_Surface* s = nullptr;
  bool own = true;
  if (surface_) {
    // SDL may still hold queued draw commands; flushing runs them so that the surface's memory
    // shows the finished frame.
    SDL_RenderFlush(renderer_);
    s = surface_;
    own = false;
  } else {
    s = ReadBack(renderer_);
  }
  if (!s) {
    Log::Error(std::string("Cannot read the screen for ") + file + ": " + SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(s, file.c_str());
  if (own) SDL_FreeSurface(s);
  if (rc != 0) {
    Log::Error("Cannot write screenshot " + file + ": " + IMG_GetError());
    return false;
  }
  Log::Info("Screenshot " + file);
  return true;
}

bool RenderDevice::readFrame(std::vector<uint32_t>& argb, int& w, int& h) {
  if (!renderer_) return false;
  SDL_Surface* s = surface_;
  if (s)
    SDL_RenderFlush(renderer_);
  else if (!(s = ReadBack(renderer_)))
    return false;
  w = s->w;
  h = s->h;
  argb.resize(size_t(w) * h);
  // Copied row by row because a surface's pitch may exceed its width in bytes, while the result is
  // packed with w pixels a row.
  for (int y = 0; y < h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch);
    std::copy(row, row + w, argb.begin() + ptrdiff_t(y) * w);
  }
  if (s != surface_) SDL_FreeSurface(s);
  return true;
}

bool RenderDevice::readPixel(int x, int y, uint8_t rgba[4]) {
  if (!renderer_) return false;
  SDL_Surface* s = surface_;
  if (s) {
    SDL_RenderFlush(renderer_);
  } else {
    s = ReadBack(renderer_);
    if (!s) return false;
  }
  float scale = 1;
  int vx = 0, vy = 0, vw = 0, vh = 0;
  outputView(scale, vx, vy, vw, vh);
  // With a view at y 240 and scale 1.5, screen pixel (100, 10) is read at (150, 255). Clamping
  // keeps points outside the screen within the surface.
  int px = std::clamp(int(vx + x * scale), 0, s->w - 1), py = std::clamp(int(vy + y * scale), 0, s->h - 1);
  // The pitch is in bytes, so a quarter of it is the row's step in 32-bit pixels.
  Uint32 v = static_cast<Uint32*>(s->pixels)[py * (s->pitch / 4) + px];
  SDL_GetRGBA(v, s->format, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
  if (s != surface_) SDL_FreeSurface(s);
  return true;
}

}  // namespace eng
