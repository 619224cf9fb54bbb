#pragma once
// The layout rectangle of a UI object, in canvas units (reference pixels of 1280x720 unless the
// canvas scales). As in the usual UI convention, anchors and positions are y-up: anchor (0, 0)
// is the parent's lower-left corner, (1, 1) its upper-right. The rectangle's corners sit at the
// anchors plus offsetMin / offsetMax; anchoredPosition is the pivot's offset from the anchors'
// reference point, sizeDelta the size beyond the anchors' span. The object's Transform adds its
// local position (canvas units), rotation (z) and scale about the pivot, so tweens move, spin
// and punch UI objects too.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  // The rectangle relative to the pivot, in local canvas units (x, y lower-left, w, h).
  Rect rect() const;
  // Map from this rectangle's local space (origin at the pivot, y-up) to canvas space
  // (origin lower-left of the canvas, y-up).
  Affine2 localToCanvas() const;
  // The rectangle's corners on the reference screen (pixels, origin top-left): top-left,
  // top-right, bottom-right, bottom-left.
  std::array<Vec2, 4> screenCorners() const;
  Vec2 screenCenter() const;
  // True when the reference-screen point is inside the (possibly rotated) rectangle.
  bool containsScreenPoint(Vec2 screen) const;
  // The canvas this object is under, or null.
  Canvas* canvas() const;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("anchorMin", &RectTransform::anchorMin);
    b.field("anchorMax", &RectTransform::anchorMax);
    b.field("anchoredPosition", &RectTransform::anchoredPosition);
    b.field("sizeDelta", &RectTransform::sizeDelta);
    b.field("pivot", &RectTransform::pivot);
  }
};

// Lays its object's RectTransform out against the whole screen instead of its parent, so a
// dimmed backdrop or a fade inside a safe-area panel still covers the notch and the corners.
class ScreenAnchors : public Component {
 public:
  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
  }
};

}  // namespace eng
