#pragma once
// The packing scale's weight as a picture for a child who cannot read the numbers: a bar that
// grows with the current weight and a mark where the target sits. It reads the two weight
// labels every frame, so it follows the count-up and count-down tick by tick.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class WeightGauge : public eng::Component {
 public:
  eng::Ref<eng::Text> currentWeight;
  eng::Ref<eng::Text> targetWeight;
  eng::Ref<eng::Image> bar;             // fills along its method (up or across) with the weight
  eng::Ref<eng::RectTransform> mark;    // placed at `markAt` of the bar's length
  float markAt = 0.75f;                 // room past the mark shows an over-weight drop
  eng::Color below{0.31f, 0.7f, 1, 1};  // on the way
  eng::Color reached{0.3f, 0.76f, 0.45f, 1};
  eng::Color over{0.93f, 0.27f, 0.27f, 1};

  void Start() override;
  void Update() override;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("currentWeight", &WeightGauge::currentWeight);
    b.field("targetWeight", &WeightGauge::targetWeight);
    b.field("bar", &WeightGauge::bar);
    b.field("mark", &WeightGauge::mark);
    b.field("markAt", &WeightGauge::markAt);
    b.field("below", &WeightGauge::below);
    b.field("reached", &WeightGauge::reached);
    b.field("over", &WeightGauge::over);
  }

 private:
  bool warned_ = false;
};
