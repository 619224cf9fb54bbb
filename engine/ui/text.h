#pragma once
// A UI text in the game's font (DejaVu Sans Bold from fonts-dejavu-core), wrapped to its
// rectangle's width and placed by its alignment.
#include <array>
#include <memory>
#include <string>

#include "engine/ui/graphic.h"

namespace eng {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array names{"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 36;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;

  // The font file in use ("" when none was found: texts then draw nothing, with one error line).
  static const std::string& FontFile();
  // Size of the laid-out text in canvas units.
  Vec2 preferredSize() const;
  void draw(Draw2D& d, Color tint) override;
  void OnDestroy() override;
  Text();
  ~Text() override;

  template <class B>
  static void Reflect(B& b) {
    Graphic::Reflect(b);
    b.field("text", &Text::text);
    b.field("fontSize", &Text::fontSize);
    b.field("alignment", &Text::alignment);
  }

 private:
  struct Cache;
  std::unique_ptr<Cache> cache_;
};

}  // namespace eng
