#pragma once
// The candy count as a picture for a child who cannot read it: the pile in the jar machine's
// glass grows from empty to full as the count runs down to 0. It reads the count label every
// frame, so the counting code knows nothing of it.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

class CountJar : public eng::Component {
 public:
  eng::Ref<eng::Text> count;        // the number still to sort
  eng::Ref<eng::SceneObject> pile;  // grows upwards (its y scale) from its bottom

  void Start() override;
  void Update() override;

  // How full the jar shows, 0 to 1.
  float fullness() const { return fullness_; }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("count", &CountJar::count);
    b.field("pile", &CountJar::pile);
  }

 private:
  int start_ = 0;  // the count when the game began: an empty jar
  float fullness_ = 0;
  eng::Vec3 full_{1, 1, 1};
};
