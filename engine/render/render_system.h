#pragma once
// Draws a frame: the world through the main camera (sorted renderers, masks, particles), then
// the overlays (the UI registers one). Also finds world objects on the screen for input scripts,
// and keeps presses off the shown screen from reaching anything (a pointer handler before all).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/pointer.h"
#include "engine/render/software_blit.h"
#include "engine/render/sorting.h"
#include "engine/render/texture_cache.h"

namespace eng {

class RenderDevice;
class Draw2D;
class MaskCompositor;
class Sprite;
class SpriteRenderer;
class BlitRaster;

class RenderSystem : public System, public ScreenLocator, public PointerHandler {
 public:
  // Owns the device; a null device draws nothing (layout and sorting still work).
  RenderSystem(Engine& engine, std::unique_ptr<RenderDevice> device);
  ~RenderSystem() override;
  Engine& engine() { return engine_; }
  RenderDevice* device() const { return device_.get(); }

  // Draws the whole frame into the device (not presented).
  // Draws the frame. One `toShow` (about to be presented) may be held instead, see below; a
  // frame drawn to be read back (a screenshot) always shows the scene as it is.
  void renderFrame(bool toShow = false);
  // Overlays draw after the world, lower order first.
  using Overlay = std::function<void(Draw2D&)>;
  void addOverlay(Overlay overlay, int order = 0);

  // The centre of a world object on the reference screen: its sprite's bounds, else its position.
  std::optional<Vec2> screenCenter(SceneObject& obj) override;

  bool handlePointer(const PointerEvent& e) override;
  void endOfFrame() override;
  void beforeSceneUnload() override;
  const DrawList& lastDrawList() const { return list_; }
  // Masked sprites composed anew (not reused) so far; tests check the reuse.
  int maskCompositions() const;
  // Frames that started from the last frame's backdrop, putting back only where it was drawn over.
  int coversKept() const { return coversKept_; }
  // Device reset: textures are made again.
  void onTargetsReset();

  // Rasterises on the engine's worker every picture under `root`, shown or not, at the size it
  // would be drawn at now, so that showing it later (say, under a fade) costs the frame nothing;
  // each is handed to the cache on the main thread as it is ready. A picture drawn before its
  // turn on the worker is rasterised as ever, so what is drawn never depends on the worker.
  // With `hiddenToo` false, only what is shown now. Returns how many pictures went to the worker.
  int preparePictures(SceneObject& root, bool hiddenToo = true);
  // In a window, a newly loaded scene's shown pictures are made on the worker while the last
  // presented frame stays on screen (at most kHoldFrames frames), so the new scene's first frames draw from
  // rasters made off the main thread instead of stalling it. Nothing is held before the first
  // frame has been shown, nor headless.
  bool heldLastFrame() const { return held_; }
  static constexpr int kHoldFrames = 30;
  // Modules with pictures of their own (the UI's images) say which pictures an object tree
  // draws (shown or, with `hiddenToo`, also hidden), at which size in output pixels.
  using Picture = std::pair<const Sprite*, Vec2>;
  using PictureFinder =
      std::function<void(SceneObject& root, float pixelScale, bool hiddenToo, std::vector<Picture>& out)>;
  void addPictureFinder(PictureFinder finder) { finders_.push_back(std::move(finder)); }

 private:
  Engine& engine_;
  std::unique_ptr<RenderDevice> device_;
  std::unique_ptr<MaskCompositor> masks_;
  DrawList list_;
  std::vector<std::pair<int, Overlay>> overlays_;
  long frames_ = 0;
  // The last sprite in the draw list that hides the whole output (Draw2D::coversOutput).
  std::optional<size_t> lastCover(Draw2D& d, const Affine2& cam);
  std::vector<bool> offscreenPress_;  // per finger: its press began off the screen
  std::vector<PictureFinder> finders_;
  bool sceneChanged_ = false, held_ = false;
  int heldFrames_ = 0;
  bool holdForNewScene();
  void makeOnWorker(std::shared_ptr<TextureCache::Job> job);
  // The backdrop the last frame started from, drawn straight, and where.
  struct KeptCover {
    const BlitRaster* raster = nullptr;
    const Sprite* sprite = nullptr;
    std::array<Vec2, 4> q{};
    Color tint;
    const void* target = nullptr;
    const void* pixels = nullptr;
    int w = 0, h = 0, x = 0, y = 0;
    float scale = 0;
    bool operator==(const KeptCover& o) const {
      return raster == o.raster && sprite == o.sprite && q == o.q && tint.r == o.tint.r &&
             tint.g == o.tint.g && tint.b == o.tint.b && tint.a == o.tint.a && target == o.target &&
             pixels == o.pixels && w == o.w && h == o.h && x == o.x && y == o.y && scale == o.scale;
    }
  } kept_;
  void drawCover(Draw2D& d, SpriteRenderer& sr, const std::array<Vec2, 4>& q);
  int coversKept_ = 0;
};

}  // namespace eng
