#pragma once
// The orthographic 2D camera. It looks along +z from its object's position (the game keeps it
// at z = -10); orthographicSize is half the height of the 1280x720 reference view in world
// units. A screen of another shape shows that view whole and more along its longer side. Screen
// points are in screen pixels (origin top-left), like pointer positions.
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Camera : public Component {
 public:
  static constexpr float kDefaultOrthographicSize = 5;  // half the reference view's height
  float orthographicSize = kDefaultOrthographicSize;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // The camera tagged "MainCamera", else the first active and enabled camera; null if none.
  static Camera* main();

  // Half-height of the reference view: orthographicSize divided by a CameraZoom's factor on
  // the same object.
  float viewHalfHeight() const;
  // Half the height and width actually shown on this screen.
  float shownHalfHeight() const;
  float viewHalfWidth() const;
  float aspect() const;
  // World units per screen pixel.
  float unitsPerPixel() const;
  // The returned point lies on the plane z = 0 (the game's plane).
  Vec3 screenToWorldPoint(Vec2 screen) const;
  Vec2 worldToScreenPoint(Vec3 world) const;
  // The map from world (x, y) to reference-screen pixels.
  Affine2 worldToScreenMatrix() const;

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("orthographicSize", &Camera::orthographicSize);
    b.field("backgroundColor", &Camera::backgroundColor);
  }
};

// The zoomable 2D camera's zoom factor: 1 is the normal view, larger magnifies. On the
// camera's object.
class CameraZoom : public Component {
 public:
  float zoomFactor = 1;
  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("zoomFactor", &CameraZoom::zoomFactor);
  }
};

}  // namespace eng
