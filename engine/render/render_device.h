#pragma once
// The SDL renderer the game draws with: a window's (accelerated, or SDL's software renderer
// when the only accelerated one is a CPU rasteriser such as llvmpipe) or, headless, a software
// renderer on an offscreen surface with no window and no video driver. Drawing is in
// reference-screen pixels (1280x720, origin top-left); the window letterboxes them.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/run_options.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class TextureCache;

class RenderDevice {
 public:
  // Headless: an offscreen 1280x720 surface. Otherwise a window of options.width x height.
  // Null (with an error line) when neither can be made.
  static std::unique_ptr<RenderDevice> Create(const RunOptions& options);
  static std::unique_ptr<RenderDevice> CreateOffscreen(int width = kReferenceWidth, int height = kReferenceHeight);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  bool headless() const { return window_ == nullptr; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  TextureCache& textures() { return *textures_; }
  // "software", "opengl", ... as SDL names it.
  const std::string& rendererName() const { return rendererName_; }
  // Output pixels per reference pixel (2 on a high-density screen at 1280x720 logical).
  float pixelScale() const;

  void toggleFullscreen();
  bool fullscreen() const;
  // After SDL_RENDER_TARGETS_RESET / SDL_RENDER_DEVICE_RESET: every texture is made again.
  void onTargetsReset();
  // Window size changed: re-reads the output size.
  void onResized();

  // Where the software renderer draws and where reference pixels land on it: Draw2D blends
  // unrotated pictures into it itself (the rest still goes through SDL, flushed first so the
  // order holds). False for other renderers or when direct blending is off.
  struct SoftwareView {
    SDL_Surface* target = nullptr;
    float scale = 1;       // output pixels per reference pixel
    int x = 0, y = 0;      // the view's top-left on the target (letterbox bar sizes)
    int w = 0, h = 0;      // the view's size on the target
  };
  bool softwareView(SoftwareView& out);
  // On unless $SUPERMARKET_DIRECT_BLIT is "0"; off draws everything through SDL (to compare).
  void setDirectBlit(bool on) { directBlit_ = on; }

  void present();
  // Writes what was last drawn to a PNG; false with an error line on failure.
  bool saveScreenshot(const std::string& file);
  // RGBA8 of a pixel of the last frame, in reference pixels (tests).
  bool readPixel(int x, int y, uint8_t rgba[4]);

 private:
  RenderDevice() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  std::unique_ptr<TextureCache> textures_;
  std::string rendererName_;
  bool ownsVideo_ = false;
  bool directBlit_ = true;
  bool init(const RunOptions& options);
  bool initOffscreen(int w, int h);
};

}  // namespace eng
