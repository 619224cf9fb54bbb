#pragma once
// Drawing primitives over the device, in screen pixels (origin top-left). Sprites are rasterised
// (SVG) at the size they are drawn, through the device's texture cache. On the software renderer
// everything is drawn into its target here (software_blit.h), never through SDL's own software
// drawing: its geometry path reads past textures and scrambles rows of the target.
#include <array>
#include <vector>

#include "engine/core/math.h"

struct SDL_Texture;

namespace eng {

class BlitRaster;
struct BlitRect;
class DrawnTiles;
class RenderDevice;
class Sprite;

class Draw2D {
 public:
  explicit Draw2D(RenderDevice& device);
  RenderDevice& device() { return device_; }

  // A part of a sprite (uv in 0..1 of the picture, origin top-left) onto a quad given by its
  // corners on the screen: top-left, top-right, bottom-right, bottom-left of the part. A null
  // sprite fills the quad with the tint.
  void sprite(const Sprite* s, const std::array<Vec2, 4>& corners, Color tint, Rect uv = {0, 0, 1, 1});
  // Triangles (3 vertices each) with per-vertex uv; rasterSize is the drawn size of the whole
  // picture in screen pixels (picks the raster of an SVG).
  void spriteTriangles(const Sprite* s, const std::vector<Vec2>& positions, const std::vector<Vec2>& uvs,
                       Color tint, Vec2 rasterSize);
  // Pixels made elsewhere (text, masked sprites): the texture on an accelerated renderer, the
  // raster on the software one.
  void texture(SDL_Texture* t, const BlitRaster* pixels, const std::array<Vec2, 4>& corners, Color tint);
  void fillRect(Rect r, Color c);
  // Fills the whole output (bars included) with a colour: the frame's first step.
  void clear(Color c);
  // True when sprite() with these arguments would write every pixel of the output (bars
  // included) with an opaque pixel, hiding whatever was drawn before. Only the software
  // renderer, which pays for every pixel it fills, says so.
  bool coversOutput(const Sprite* s, const std::array<Vec2, 4>& corners, Color tint);
  // The software renderer's raster that sprite() draws for these corners, else null. Any part of
  // it drawn alone (clipped) looks as it does in the whole, copied straight or sampled.
  const BlitRaster* drawnRaster(const Sprite* s, const std::array<Vec2, 4>& corners);
  // Draws only inside `r` (target pixels) until unclip().
  void clipTo(BlitRect r);
  void unclip();

 private:
  RenderDevice& device_;
  bool software_ = false;
  struct View {
    void* target = nullptr;  // SDL_Surface
    float scale = 1;
    float x = 0, y = 0;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
  } view_, whole_;
  void marked(const float (*pts)[2], int n);
  enum class Upright { No, Yes, FarOff };
  Upright upright(const std::array<Vec2, 4>& q, BlitRect src, int& x, int& y) const;
  static BlitRect partOf(const BlitRaster& r, Rect uv);
  void rasterQuad(const BlitRaster& r, const std::array<Vec2, 4>& q, Color tint, Rect uv);
  void polygon(const BlitRaster* r, const Vec2* corners, int n, const float* map, Color tint);
};

}  // namespace eng
