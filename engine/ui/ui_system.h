#pragma once
// The UI system: draws the canvases over the world (a render overlay), takes the pointer
// before the world (pointer handler at priority 0), keeps the event system's state, and finds
// UI objects on the screen for input scripts (ScreenLocator, falling back to the world's).
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/pointer.h"

namespace eng {

class Canvas;
class Draw2D;
class Graphic;
class Selectable;
class SceneObject;

class UISystem : public PointerHandler, public ScreenLocator, public System {
 public:
  explicit UISystem(Engine& engine);
  ~UISystem() override;
  static UISystem* Get();  // the running engine's, or null

  bool handlePointer(const PointerEvent& e) override;
  void cancelPointers() override;
  std::optional<Vec2> screenCenter(SceneObject& obj) override;
  void draw(Draw2D& d);

  // The top-most shown graphic that takes the pointer at a reference-screen point, or null.
  Graphic* raycast(Vec2 screen) const;
  // The button, slider or other control a press at that point would work, or null.
  Selectable* pressableAt(Vec2 screen) const;
  SceneObject* selected() const { return selected_.get(); }
  void setSelected(SceneObject* obj) { selected_ = obj; }
  bool pointerOverUI() const;  // a new raycast at the pointer's last position
  // Whether the latest press came down on a shown UI graphic: this system's own raycast of
  // that press, made before the world saw it.
  bool pressOverUI() const { return pressOverUI_; }
  void setFallbackLocator(ScreenLocator* l) { fallback_ = l; }
  void beforeSceneUnload() override;

 private:
  Engine& engine_;
  Ref<SceneObject> selected_;
  Ref<Selectable> pressed_;
  bool ownsPointer_ = false;
  bool pressOverUI_ = false;
  Vec2 lastPointer_;
  ScreenLocator* fallback_ = nullptr;
  std::vector<Canvas*> canvases() const;
};

}  // namespace eng
