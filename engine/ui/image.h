#pragma once
// A UI image: a sprite stretched over its rectangle (or fitted, with preserveAspect), tinted,
// and cut by its fill amount (0 shows nothing, 1 all) along the fill method.
#include <array>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace eng {

enum class FillMethod { Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array names{"Horizontal", "Vertical", "Radial360"};
};

class Image : public Graphic {
 public:
  const Sprite* sprite = nullptr;  // null: a plain rectangle of the colour
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Radial360;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
  // 2 top, 3 left (where the sweep starts).
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // The part of the rectangle the picture covers (preserveAspect), in local units.
  Rect drawnRect() const;
  // The filled shape as triangles (3 vertices each) in local units, each vertex with its uv
  // (0..1 of the picture, origin top-left); empty when nothing shows.
  void filledTriangles(std::vector<Vec2>& positions, std::vector<Vec2>& uvs) const;
  // Fraction of the drawn rectangle the fill covers (tests, and a quick skip at 0).
  float filledArea() const;
  // The picture's size on the reference screen when drawn whole (rasters are made for it).
  Vec2 screenSize() const;
  void draw(Draw2D& d, Color tint) override;

  template <class B>
  static void Reflect(B& b) {
    Graphic::Reflect(b);
    b.field("sprite", &Image::sprite);
    b.field("fillAmount", &Image::fillAmount);
    b.field("fillMethod", &Image::fillMethod);
    b.field("fillOrigin", &Image::fillOrigin);
    b.field("fillClockwise", &Image::fillClockwise);
    b.field("preserveAspect", &Image::preserveAspect);
  }
};

}  // namespace eng
