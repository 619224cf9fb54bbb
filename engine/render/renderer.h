#pragma once
// What every drawn world component shares: the sorting layer (by name) and the order in it.
// Draw order: sorting layer, then sorting order, then farther z first, then scene order.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

// World-space box (z ignored for 2D), as a centre and a full size.
struct Bounds {
  Vec3 center;
  Vec3 size;
  Vec3 min() const { return center - size * 0.5f; }
  Vec3 max() const { return center + size * 0.5f; }
  Vec3 extents() const { return size * 0.5f; }
  bool contains(Vec2 p) const {
    return p.x >= center.x - size.x * 0.5f && p.x <= center.x + size.x * 0.5f &&
           p.y >= center.y - size.y * 0.5f && p.y <= center.y + size.y * 0.5f;
  }
};

class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  virtual Bounds bounds() const = 0;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("sortingLayerName", &Renderer::sortingLayerName);
    b.field("sortingOrder", &Renderer::sortingOrder);
  }
};

}  // namespace eng
