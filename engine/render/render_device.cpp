#include "engine/render/render_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/render/texture_cache.h"

namespace eng {
namespace {

// The name of the OpenGL implementation behind an accelerated renderer ("llvmpipe (LLVM ...)"),
// read from a hidden probe window; empty when there is no OpenGL.
std::string OpenGLRendererName() {
  SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return {};
  std::string name;
  if (SDL_GLContext ctx = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned kGlRenderer = 0x1F01;
    if (get)
      if (const unsigned char* s = get(kGlRenderer)) name = reinterpret_cast<const char*>(s);
    SDL_GL_DeleteContext(ctx);
  }
  SDL_DestroyWindow(probe);
  return name;
}

bool IsCpuRasteriser(const std::string& glName) {
  for (const char* n : {"llvmpipe", "softpipe", "SWR", "Software Rasterizer"})
    if (glName.find(n) != std::string::npos) return true;
  return false;
}

}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::Create(const RunOptions& options) {
  std::unique_ptr<RenderDevice> d(new RenderDevice());
  const char* blit = std::getenv("SUPERMARKET_DIRECT_BLIT");
  d->directBlit_ = !blit || std::strcmp(blit, "0") != 0;
  bool ok = options.headless ? d->initOffscreen(kReferenceWidth, kReferenceHeight) : d->init(options);
  if (!ok) return nullptr;
  return d;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height) {
  std::unique_ptr<RenderDevice> d(new RenderDevice());
  if (!d->initOffscreen(width, height)) return nullptr;
  return d;
}

bool RenderDevice::initOffscreen(int w, int h) {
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
  if (w != kReferenceWidth || h != kReferenceHeight) SDL_RenderSetLogicalSize(renderer_, kReferenceWidth, kReferenceHeight);
  rendererName_ = "software";
  textures_ = std::make_unique<TextureCache>(renderer_, false);
  textures_->setKeepPixels(true);
  return true;
}

bool RenderDevice::init(const RunOptions& o) {
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // dropped by the window; kept for old drivers
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
    return false;
  }
  ownsVideo_ = true;

  // Where OpenGL is itself a CPU rasteriser, SDL's software renderer draws the same for a
  // fraction of the CPU time and memory.
  const char* forced = std::getenv("SUPERMARKET_RENDERER");
  std::string glName = OpenGLRendererName();
  bool software = forced ? std::strcmp(forced, "software") == 0 : IsCpuRasteriser(glName);
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Supermarket", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(o.width, 64),
                             std::max(o.height, 36), flags);
  if (!window_) {
    Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
    return false;
  }
  if (!software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    if (!software) Log::Info(std::string("No accelerated renderer (") + SDL_GetError() + "); using software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    software = true;
  }
  if (!renderer_) {
    Log::Error(std::string("Cannot make a renderer: ") + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  rendererName_ = info.name ? info.name : "?";
  Log::Info("Renderer: " + rendererName_ + (glName.empty() ? std::string() : " (OpenGL is " + glName + ")"));
  SDL_RenderSetLogicalSize(renderer_, kReferenceWidth, kReferenceHeight);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  textures_ = std::make_unique<TextureCache>(renderer_, !software);
  textures_->setKeepPixels(rendererName_ == "software");
  onResized();
  return true;
}

RenderDevice::~RenderDevice() {
  textures_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

float RenderDevice::pixelScale() const {
  int w = kReferenceWidth, h = kReferenceHeight;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return std::max(0.25f, std::min(float(w) / kReferenceWidth, float(h) / kReferenceHeight));
}

void RenderDevice::toggleFullscreen() {
  if (!window_) return;
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  onResized();
}

bool RenderDevice::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void RenderDevice::onTargetsReset() {
  if (textures_) textures_->dropTextures();
}

void RenderDevice::onResized() {
  // The game always lays out for the reference screen; the renderer letterboxes it.
  Screen::setSize(kReferenceWidth, kReferenceHeight);
}

bool RenderDevice::softwareView(SoftwareView& v) {
  // Drawing into a texture target is left to SDL: the surface below is the screen.
  if (!directBlit_ || !renderer_ || rendererName_ != "software" || SDL_GetRenderTarget(renderer_)) return false;
  SDL_Surface* t = surface_ ? surface_ : SDL_GetWindowSurface(window_);
  if (!t || t->format->BytesPerPixel != 4 || t->format->Rmask != 0xFF0000 || t->format->Gmask != 0xFF00 ||
      t->format->Bmask != 0xFF || SDL_MUSTLOCK(t))
    return false;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  if (std::fabs(sx - sy) > 1e-4f || SDL_RenderIsClipEnabled(renderer_)) return false;
  v.target = t;
  v.scale = sx;
  SDL_RenderLogicalToWindow(renderer_, 0, 0, &v.x, &v.y);
  v.w = static_cast<int>(std::floor(kReferenceWidth * sx));
  v.h = static_cast<int>(std::floor(kReferenceHeight * sy));
  // Never past the surface itself (a window surface can be smaller than the logical view).
  v.x = std::clamp(v.x, 0, t->w);
  v.y = std::clamp(v.y, 0, t->h);
  v.w = std::min(v.w, t->w - v.x);
  v.h = std::min(v.h, t->h - v.y);
  return v.w > 0 && v.h > 0;
}

void RenderDevice::present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

namespace {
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

bool RenderDevice::readPixel(int x, int y, uint8_t rgba[4]) {
  if (!renderer_) return false;
  SDL_Surface* s = surface_;
  if (s) {
    SDL_RenderFlush(renderer_);
  } else {
    s = ReadBack(renderer_);
    if (!s) return false;
  }
  float sx = float(s->w) / kReferenceWidth, sy = float(s->h) / kReferenceHeight;
  int px = std::clamp(int(x * sx), 0, s->w - 1), py = std::clamp(int(y * sy), 0, s->h - 1);
  Uint32 v = static_cast<Uint32*>(s->pixels)[py * (s->pitch / 4) + px];
  SDL_GetRGBA(v, s->format, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
  if (s != surface_) SDL_FreeSurface(s);
  return true;
}

}  // namespace eng
