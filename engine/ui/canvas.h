#pragma once
// A screen-space canvas: the root of a UI tree, drawn over the world. It is laid out in a
// reference resolution (1280x720) and scaled to the screen. Expand (the default) scales so the
// reference fits whole and the canvas grows along the screen's longer side, where anchors to
// the edges follow; MatchWidthOrHeight blends width and height by matchWidthOrHeight (0 width,
// 1 height, between: logarithmic); Shrink scales so the screen fits inside the reference.
// The canvas's own anchors place it on the screen ((0, 0) to (1, 1): all of it), so a SafeArea
// on the canvas keeps its whole tree inside the safe area; a ScreenFill child still covers all.
#include <array>

#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "engine/core/math.h"

namespace eng {

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
template <>
struct EnumNames<ScreenMatchMode> {
  static constexpr std::array names{"MatchWidthOrHeight", "Expand", "Shrink"};
};

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;  // canvases draw lower first; UI above takes the pointer first

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The whole screen in canvas units (screen size / scale factor).
  Vec2 size() const;
  // The screen the canvas lays out for: Screen::width() x height() unless overridden (tests).
  static Vec2 ScreenSize();
  static void OverrideScreenSize(Vec2 size);  // {0, 0} clears

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("referenceResolution", &Canvas::referenceResolution);
    b.field("screenMatchMode", &Canvas::screenMatchMode);
    b.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    b.field("sortingOrder", &Canvas::sortingOrder);
  }
};

}  // namespace eng
