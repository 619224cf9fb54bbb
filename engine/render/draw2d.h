#pragma once
// Drawing primitives over the device, in reference-screen pixels (origin top-left). Sprites
// are rasterised (SVG) at the size they are drawn, through the device's texture cache. On SDL's
// software renderer sprites are blended into its target here (software_blit.h), not by SDL.
#include <array>
#include <vector>

#include "engine/core/math.h"

struct SDL_Texture;

namespace eng {

class RenderDevice;
class Sprite;

class Draw2D {
 public:
  explicit Draw2D(RenderDevice& device) : device_(device) {}
  RenderDevice& device() { return device_; }

  // A part of a sprite (uv in 0..1 of the picture, origin top-left) onto a quad given by its
  // corners on the screen: top-left, top-right, bottom-right, bottom-left of the part.
  void sprite(const Sprite* s, const std::array<Vec2, 4>& corners, Color tint, Rect uv = {0, 0, 1, 1});
  // Triangles (3 vertices each) with per-vertex uv; rasterSize is the drawn size of the whole
  // picture in reference pixels (picks the raster of an SVG).
  void spriteTriangles(const Sprite* s, const std::vector<Vec2>& positions, const std::vector<Vec2>& uvs,
                       Color tint, Vec2 rasterSize);
  void texture(SDL_Texture* t, const std::array<Vec2, 4>& corners, Color tint);
  void fillRect(Rect r, Color c);

 private:
  RenderDevice& device_;
};

}  // namespace eng
