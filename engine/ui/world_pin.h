#pragma once
// Keeps a UI rectangle on a thing of the world: every frame its pivot goes to the screen point
// of `target` through the main camera, and, when `unitsAtScaleOne` is set, it scales with how
// big the target shows (the view's zoom, the target's own scale), so a label drawn on a machine
// stays on it as the machine moves, grows and the view zooms, whatever the screen's shape.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace eng {

class WorldPin : public Component {
 public:
  Ref<SceneObject> target;
  // Canvas units one local unit of the target spans when the rectangle has scale 1; 0: the
  // rectangle keeps its own scale.
  float unitsAtScaleOne = 0;

  void Update() override { place(); }
  void place();

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("target", &WorldPin::target);
    b.field("unitsAtScaleOne", &WorldPin::unitsAtScaleOne);
  }
};

}  // namespace eng
