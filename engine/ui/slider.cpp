/*
 * Keeps a slider's value, visuals and listeners in step. Pointer positions are projected onto the
 * rectangle's left-to-right axis and go through setValue, which clamps, moves the fill and handle,
 * and notifies only on a change.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

float Slider::clampValue(float v) const {
  // Ordered here because minValue may exceed maxValue; such a slider falls from left to right, and
  // 7 in 10..0 normalizes to 0.3.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (std::fabs(maxValue - minValue) < 1e-9f) return 0;
  return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::setValueWithoutNotify(float v) {
  value = clampValue(v);
  updateVisuals();
}

void Slider::setValue(float v) {
  float nv = clampValue(v);
  // Compared before value is overwritten. With whole numbers, dragging from 3.1 to 3.4 stays 3 and
  // notifies nobody.
  bool changed = nv != value;
  value = nv;
  updateVisuals();
  if (!changed) return;
  InvokeBindings(onValueChanged, Arg(value));
  // A copy, so a listener may change the list while it runs.
  auto listeners = onValueChangedListeners;
  for (auto& f : listeners)
    if (f) f(value);
}

void Slider::updateVisuals() {
  float n = normalizedValue();
  if (SceneObject* f = fillRect.get())
    if (auto* rt = f->getComponent<RectTransform>()) rt->anchorMax.x = n;
  if (SceneObject* h = handleRect.get())
    if (auto* rt = h->getComponent<RectTransform>()) rt->anchorMin.x = rt->anchorMax.x = n;
}

// Brings the starting value into range and places the visuals without calling the bindings.
void Slider::Start() { setValueWithoutNotify(value); }

void Slider::setFromScreen(Vec2 s) {
  auto* rt = gameObject().getComponent<RectTransform>();
  if (!rt) return;
  auto q = rt->screenCorners();
  // Midpoints of the left and right edges, so the axis also holds for a rotated slider.
  Vec2 left = (q[0] + q[3]) * 0.5f, right = (q[1] + q[2]) * 0.5f;
  Vec2 axis = right - left;
  float len2 = axis.x * axis.x + axis.y * axis.y;
  if (len2 <= 0) return;
  // Projection onto the axis: with left at x 100 and right at 300, a press at 150 gives 50 * 200 /
  // 40000 = 0.25.
  float t = Clamp01(((s.x - left.x) * axis.x + (s.y - left.y) * axis.y) / len2);
  setValue(minValue + t * (maxValue - minValue));
}

void Slider::pointerDown(Vec2 s) {
  Selectable::pointerDown(s);
  setFromScreen(s);
}

void Slider::pointerDrag(Vec2 s) { setFromScreen(s); }

}  // namespace eng
