#pragma once
// Sprites clipped by sprite masks, composed on the CPU: the sprite's pixels on its screen box,
// kept where a mask's shape is (or is not) under them, uploaded as one texture. A masked sprite
// that did not move or change since the last frame reuses its texture (its raster on the
// software renderer). Works the same with every SDL renderer.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

struct SDL_Texture;

namespace eng {

class BlitRaster;
class RenderDevice;
class Sprite;

struct MaskShape {
  const Sprite* sprite = nullptr;
  std::array<Vec2, 4> corners;  // screen: top-left, top-right, bottom-right, bottom-left of the picture
  float cutoff = 0.2f;
};

class MaskCompositor {
 public:
  explicit MaskCompositor(RenderDevice& device) : device_(device) {}
  ~MaskCompositor();
  // Draws the sprite (corners as for Draw2D::sprite) where it is inside (or outside) the masks.
  void draw(ObjHandle owner, const Sprite* s, const std::array<Vec2, 4>& corners, Color tint,
            const std::vector<MaskShape>& masks, bool inside);
  // Forgets textures of sprites not drawn since the last call.
  void endFrame();
  void dropTextures();
  int compositions() const { return compositions_; }
  // The size (output pixels) of the raster a masked picture or a mask with these corners is
  // composed from: quarter-octave steps of its drawn size.
  static Vec2 RasterSize(const Sprite* s, const std::array<Vec2, 4>& corners, float pixelScale);

 private:
  struct Entry {
    uint64_t signature = 0;
    SDL_Texture* texture = nullptr;
    std::shared_ptr<BlitRaster> pixels;  // the software renderer's, in place of the texture
    float x = 0, y = 0, w = 0, h = 0;
    bool used = false;
    bool standIn = false;  // composed from a stand-in: composed again until the surfaces are in
  };
  RenderDevice& device_;
  std::map<uint64_t, Entry> entries_;  // by owner handle
  int compositions_ = 0;
};

}  // namespace eng
