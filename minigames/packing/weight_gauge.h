#pragma once
// The packing scale's weight as a picture for a child who cannot read the numbers: a dial's
// needle that swings with the current weight up to a star where the target sits (or a bar that
// grows to a mark). It reads the two weight labels every frame, so it follows the count-up and
// count-down tick by tick.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class WeightGauge : public eng::Component {
 public:
  eng::Ref<eng::Text> currentWeight;
  eng::Ref<eng::Text> targetWeight;
  eng::Ref<eng::Image> bar;           // fills along its method (up or across) with the weight
  eng::Ref<eng::RectTransform> mark;  // placed at `markAt` of the bar's length, or the dial's sweep
  float markAt = 0.75f;               // room past the mark shows an over-weight drop
  // A dial: the needle turns about its pivot from `emptyAngle` to `fullAngle` (degrees, its z
  // rotation) as the bar would fill; the mark is an arm turned to the target's angle, the
  // star at its tip. The needle takes the colours.
  eng::Ref<eng::RectTransform> needle;
  float emptyAngle = 80;
  float fullAngle = -80;
  eng::Color below{0.31f, 0.7f, 1, 1};  // on the way
  eng::Color reached{0.3f, 0.76f, 0.45f, 1};
  eng::Color over{0.93f, 0.27f, 0.27f, 1};

  void Start() override;
  void Update() override;

  // How far along the dial or the bar the weight shows, 0 to 1 (the target at `markAt`).
  float shown() const { return shown_; }
  // The needle's angle for a share of the dial.
  float angleAt(float share) const { return emptyAngle + (fullAngle - emptyAngle) * share; }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("currentWeight", &WeightGauge::currentWeight);
    b.field("targetWeight", &WeightGauge::targetWeight);
    b.field("bar", &WeightGauge::bar);
    b.field("mark", &WeightGauge::mark);
    b.field("markAt", &WeightGauge::markAt);
    b.field("needle", &WeightGauge::needle);
    b.field("emptyAngle", &WeightGauge::emptyAngle);
    b.field("fullAngle", &WeightGauge::fullAngle);
    b.field("below", &WeightGauge::below);
    b.field("reached", &WeightGauge::reached);
    b.field("over", &WeightGauge::over);
  }

 private:
  bool warned_ = false;
  float shown_ = 0;
  void Show(float share, eng::Color c);
};
