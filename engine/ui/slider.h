#pragma once
// A UI slider, left to right: dragging along its rectangle sets the value in [minValue,
// maxValue] (whole numbers when wholeNumbers). A changed value moves the fill (its right anchor)
// and handle (both x anchors) and calls the onValueChanged bindings with the value (or their own
// argument), then listeners added by code.
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/binding.h"
#include "engine/ui/selectable.h"

namespace eng {

class SceneObject;

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  Ref<SceneObject> fillRect;
  Ref<SceneObject> handleRect;
  std::vector<BoundCall> onValueChanged;
  std::vector<std::function<void(float)>> onValueChangedListeners;

  // Clamps (and rounds), moves the fill and handle; notifies when the value changed.
  void setValue(float v);
  // Same, without notifying.
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void Start() override;
  void pointerDown(Vec2 screen) override;
  void pointerDrag(Vec2 screen) override;

  template <class B>
  static void Reflect(B& b) {
    Selectable::Reflect(b);
    b.field("minValue", &Slider::minValue);
    b.field("maxValue", &Slider::maxValue);
    b.field("wholeNumbers", &Slider::wholeNumbers);
    b.field("value", &Slider::value);
    b.field("fillRect", &Slider::fillRect);
    b.field("handleRect", &Slider::handleRect);
    b.field("onValueChanged", &Slider::onValueChanged);
  }

 private:
  float clampValue(float v) const;
  void updateVisuals();
  void setFromScreen(Vec2 screen);
};

}  // namespace eng
