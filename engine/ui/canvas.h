#pragma once
// A screen-space canvas: the root of a UI tree, drawn over the world. It is laid out in a
// reference resolution (1280x720) and scaled to the screen, matching width and height by
// matchWidthOrHeight (0 width, 1 height, between: a logarithmic blend).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;  // canvases draw lower first; UI above takes the pointer first

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas size in canvas units (screen size / scale factor).
  Vec2 size() const;
  // The screen the canvas lays out for: Screen::width() x height() unless overridden (tests).
  static Vec2 ScreenSize();
  static void OverrideScreenSize(Vec2 size);  // {0, 0} clears

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("referenceResolution", &Canvas::referenceResolution);
    b.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    b.field("sortingOrder", &Canvas::sortingOrder);
  }
};

}  // namespace eng
