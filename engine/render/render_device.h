#pragma once
// The SDL renderer the game draws with: a window's (SDL's OpenGL renderer where there is a
// graphics card, else its software renderer; $SUPERMARKET_RENDERER or the "renderer" setting
// forces either) or, headless, a software renderer on an offscreen surface with no window and
// no video driver. Drawing is in screen pixels (origin top-left): the 1280x720 reference screen
// always fits whole and the longer side of the output shows more (Screen holds the size).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/run_options.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class TextureCache;

enum class RendererChoice { Software, OpenGL };
// "software" or "opengl" force that renderer; anything else (empty, "auto") picks OpenGL when a
// graphics card's render node under gpuFolder (/dev/dri) can be opened. Made without touching
// OpenGL. An unknown name is reported in `note`.
RendererChoice ChooseRenderer(const std::string& forced, const std::string& gpuFolder,
                              std::string* note = nullptr);
// $SUPERMARKET_RENDERER, else the "renderer" setting, else empty.
std::string RequestedRenderer();
// The screen size the game lays out for on an output of this many pixels: 1280 wide and taller
// up to 4:3, or 720 high and wider up to 21:9. A portrait output (taller than wide) is kept
// whole, 1280 wide, down to 9:21: a landscape game cannot use it, so it can cover all of it
// (to ask for the device to be turned) instead of leaving bars over half the screen.
constexpr float kNarrowestAspect = 4.0f / 3.0f, kWidestAspect = 64.0f / 27.0f;
Vec2 FitScreen(int outW, int outH);

class RenderDevice {
 public:
  // Headless: an offscreen surface, otherwise a window, of options.width x height.
  // Null (with an error line) when neither can be made.
  static std::unique_ptr<RenderDevice> Create(const RunOptions& options);
  // True once a window was asked for where there is no display: SDL would fall back to its
  // invisible offscreen driver, so no window is made at all.
  static bool NoDisplay();
  static std::unique_ptr<RenderDevice> CreateOffscreen(int width = kReferenceWidth,
                                                       int height = kReferenceHeight);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  bool headless() const { return window_ == nullptr; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  TextureCache& textures() { return *textures_; }
  // "software", "opengl", ... as SDL names it.
  const std::string& rendererName() const { return rendererName_; }
  // SDL's software renderer: Draw2D draws into its target itself, from rasters, not textures.
  bool software() const { return rendererName_ == "software"; }
  // Output pixels per reference pixel (2 on a high-density screen at 1280x720 logical).
  float pixelScale() const;

  void toggleFullscreen();
  bool fullscreen() const;
  // After SDL_RENDER_TARGETS_RESET / SDL_RENDER_DEVICE_RESET: every texture is made again.
  void onTargetsReset();
  // Window size changed: re-reads the output size and fits the screen to it.
  void onResized();

  // Where the software renderer draws and where screen pixels land on it: Draw2D draws every
  // primitive into it itself. False for other renderers.
  struct SoftwareView {
    SDL_Surface* target = nullptr;
    float scale = 1;   // output pixels per reference pixel
    int x = 0, y = 0;  // the view's top-left on the target (letterbox bar sizes)
    int w = 0, h = 0;  // the view's size on the target
  };
  bool softwareView(SoftwareView& out);
  // How the software path drew its pictures (tests): copied straight at the raster's own size,
  // or sampled through a map (turned, stretched, or a size the raster does not have).
  struct BlitCounts {
    long straight = 0, mapped = 0;
  };
  BlitCounts& blitCounts() { return blitCounts_; }

  void present();
  // Writes what was last drawn to a PNG; false with an error line on failure.
  bool saveScreenshot(const std::string& file);
  // The whole output of the last frame (bars included), ARGB8888 rows (tests).
  bool readFrame(std::vector<uint32_t>& argb, int& w, int& h);
  // RGBA8 of a pixel of the last frame, in screen pixels (tests).
  bool readPixel(int x, int y, uint8_t rgba[4]);

 private:
  RenderDevice() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  std::unique_ptr<TextureCache> textures_;
  std::string rendererName_;
  bool ownsVideo_ = false;
  bool warnedFormat_ = false;
  BlitCounts blitCounts_;
  bool init(const RunOptions& options);
  bool openWindow(const RunOptions& options, bool gl);
  void setWindowIcon();
  bool makeRenderer(bool software);
  // The screen's place on the output: output pixels per screen pixel, top-left, size.
  bool outputView(float& scale, int& x, int& y, int& w, int& h) const;
  bool initOffscreen(int w, int h);
};

}  // namespace eng
