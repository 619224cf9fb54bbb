#pragma once
// What UI images and texts share: a colour, and whether the pointer stops at them
// (raycastTarget). A graphic whose component is off neither shows nor takes presses.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Draw2D;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  virtual void draw(Draw2D& d, Color tint) = 0;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("color", &Graphic::color);
    b.field("raycastTarget", &Graphic::raycastTarget);
  }
};

}  // namespace eng
