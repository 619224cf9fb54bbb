#pragma once
// Draws a frame: the world through the main camera (sorted renderers, masks, particles), then
// the overlays (the UI registers one). Also finds world objects on the screen for input scripts,
// and keeps presses off the shown screen from reaching anything (a pointer handler before all).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/pointer.h"
#include "engine/render/sorting.h"

namespace eng {

class RenderDevice;
class Draw2D;
class MaskCompositor;
class Sprite;

class RenderSystem : public System, public ScreenLocator, public PointerHandler {
 public:
  // Owns the device; a null device draws nothing (layout and sorting still work).
  RenderSystem(Engine& engine, std::unique_ptr<RenderDevice> device);
  ~RenderSystem() override;
  Engine& engine() { return engine_; }
  RenderDevice* device() const { return device_.get(); }

  // Draws the whole frame into the device (not presented).
  void renderFrame();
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
  // Device reset: textures are made again.
  void onTargetsReset();

  // Rasterises on the engine's worker every picture under `root`, shown or not, at the size it
  // would be drawn at now, so that showing it later (say, under a fade) costs the frame nothing;
  // each is handed to the cache on the main thread as it is ready. A picture drawn before its
  // turn on the worker is rasterised as ever, so what is drawn never depends on the worker.
  void preparePictures(SceneObject& root);
  // Modules with pictures of their own (the UI's images) say which pictures an object tree
  // draws, at which size in output pixels.
  using Picture = std::pair<const Sprite*, Vec2>;
  using PictureFinder = std::function<void(SceneObject& root, float pixelScale, std::vector<Picture>& out)>;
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
};

}  // namespace eng
