#pragma once
// Draws a frame: the world through the main camera (sorted renderers, masks, particles), then
// the overlays (the UI registers one). Also finds world objects on the screen for input scripts.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/pointer.h"
#include "engine/render/sorting.h"

namespace eng {

class RenderDevice;
class Draw2D;

class RenderSystem : public System, public ScreenLocator {
 public:
  RenderSystem(Engine& engine, RenderDevice* device);  // device may be null (no drawing)
  Engine& engine() { return engine_; }
  RenderDevice* device() const { return device_; }
  void setDevice(RenderDevice* d) { device_ = d; }

  // Draws the whole frame into the device (not presented).
  void renderFrame();
  // Overlays draw after the world, lower order first.
  using Overlay = std::function<void(Draw2D&)>;
  void addOverlay(Overlay overlay, int order = 0);

  // The centre of a world object on the reference screen: its sprite's bounds, else its position.
  std::optional<Vec2> screenCenter(SceneObject& obj) override;

  void endOfFrame() override;
  void beforeSceneUnload() override;
  const DrawList& lastDrawList() const { return list_; }

 private:
  Engine& engine_;
  RenderDevice* device_;
  DrawList list_;
  std::vector<std::pair<int, Overlay>> overlays_;
  long frames_ = 0;
};

}  // namespace eng
