#pragma once
// Moves a UI rectangle out of the way while the main camera zooms in: from where the scene puts
// it (at zoom 1) to `zoomedPosition` and `zoomedScale` (at `fullZoom` and beyond), in step with
// the zoom, and back as the view zooms out. A panel that covers part of a zoomed close-up
// (a list over a keypad) steps aside this way.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class ZoomAside : public Component {
 public:
  Vec2 zoomedPosition{0, 0};  // anchored position, canvas units
  float zoomedScale = 1;
  float fullZoom = 1.6f;

  void Awake() override;
  void Update() override { follow(); }
  void follow();

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("zoomedPosition", &ZoomAside::zoomedPosition);
    b.field("zoomedScale", &ZoomAside::zoomedScale);
    b.field("fullZoom", &ZoomAside::fullZoom);
  }

 private:
  Vec2 restPosition_;
  Vec3 restScale_{1, 1, 1};
};

}  // namespace eng
