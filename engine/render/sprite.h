#pragma once
// Named pictures. A sprite is found by its name under the asset folders: "pictures/<name>.svg"
// (made at build time), then "art/<name>.svg" (drawn by hand), each also as .png. An optional
// "sprites.json" in either folder maps other names to files: {"0": {"file": "art/bakery.svg",
// "pixelsPerUnit": 100, "pivot": [0.5, 0.5]}}. Only the size is read at lookup; the pixels are
// read and rasterised when something first draws the sprite, once per drawn size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/core/math.h"

namespace eng {

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100;

  const std::string& name() const { return name_; }
  // The picture's own size in pixels (an SVG's width and height, or its view box).
  Vec2 size() const { return size_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // In 0..1 of the picture, from its lower-left corner; the centre by default.
  Vec2 pivot() const { return pivot_; }
  // Size in world units: size() / pixelsPerUnit().
  Vec2 worldSize() const { return size_ / pixelsPerUnit_; }
  // The file the pixels come from; empty for pictures given as bytes or solid colours.
  const std::string& file() const { return file_; }
  // Encoded bytes (PNG, SVG...) for sprites made from memory.
  const std::string& bytes() const { return bytes_; }
  // A plain colour rectangle (placeholders of missing names, test pictures).
  bool solid() const { return solid_; }
  Color solidColor() const { return solidColor_; }
  // True for the placeholder made for a name that has no file.
  bool missing() const { return missing_; }
  // Unique per sprite for the life of the process (texture caches key on it).
  uint64_t id() const { return id_; }

  // The picture's alpha (row 0 at the top), rasterised once at most maxSize pixels on its
  // longer side (never above its own size) and kept. False, with an error line, when the
  // pixels cannot be read. Physics shapes sprite colliders from it.
  bool alphaMask(int maxSize, int& w, int& h, std::vector<uint8_t>& alpha) const;

  // The sprite of this name, registered on first use. A name with no picture gives a magenta
  // placeholder of that name and one error line, so code that matches names still works.
  static const Sprite* Find(std::string_view name);
  // Null when no picture of that name exists (no placeholder, no log line).
  static const Sprite* FindExisting(std::string_view name);
  // Registers a sprite from encoded bytes (a name already taken gets the new picture), e.g. a downloaded
  // picture. Null with an error line when the bytes are not a picture SDL2_image reads.
  static const Sprite* FromBytes(const std::string& name, std::string bytes,
                                 float pixelsPerUnit = kDefaultPixelsPerUnit, Vec2 pivot = {0.5f, 0.5f});
  // A plain rectangle of one colour, size in pixels.
  static const Sprite* Solid(const std::string& name, Vec2 sizePixels, Color color,
                             float pixelsPerUnit = kDefaultPixelsPerUnit, Vec2 pivot = {0.5f, 0.5f});
  // More folders searched (before the asset folders) for "<name>.svg|png"; tests use it.
  static void AddSearchFolder(const std::string& folder);
  // Forgets every name (tests); sprites already handed out stay valid.
  static void ResetLookups();

  // Internal: made by the registry.
  Sprite() = default;
  std::string name_, file_, bytes_;
  Vec2 size_{100, 100};
  float pixelsPerUnit_ = kDefaultPixelsPerUnit;
  Vec2 pivot_{0.5f, 0.5f};
  bool solid_ = false, missing_ = false;
  Color solidColor_;
  uint64_t id_ = 0;
  mutable std::vector<uint8_t> alpha_;  // alphaMask's raster, alphaW_ x alphaH_
  mutable int alphaW_ = 0, alphaH_ = 0, alphaMax_ = 0;
};

// A scene writes a sprite as its name: "sprite": "apple"; null or "" is no sprite.
template <>
struct FieldTraits<const Sprite*> {
  static void read(const json& j, const Sprite*& v, ReadContext& c) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) c.fail(std::string("expected a sprite name, got ") + JsonTypeName(j));
    v = Sprite::Find(j.get<std::string>());
  }
  static json write(const Sprite* v, WriteContext&) { return v ? json(v->name()) : json(nullptr); }
};

}  // namespace eng
