#pragma once
// The software renderer's common case done by hand: an unrotated picture drawn at its raster's
// own size is blended straight into the target surface. SDL's general blitter spends most of a
// frame converting and testing every pixel; here rasters are kept premultiplied, with each
// row's clear ends and opaque middle found once, so a row is a skip, a copy and a short blend.
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;

namespace eng {

class BlitRaster {
 public:
  // From an ARGB8888 surface (straight alpha, as SDL_image gives it).
  static std::unique_ptr<BlitRaster> FromSurface(SDL_Surface* argb);
  // From w x h straight-alpha ARGB pixels, premultiplied where they are (no second copy).
  static std::unique_ptr<BlitRaster> FromPixels(std::vector<uint32_t> argb, int w, int h);

  int width() const { return w_; }
  int height() const { return h_; }
  // Per row: [x0, x1) holds every pixel that is not clear, [o0, o1) a run of opaque ones
  // inside it (empty when there is none).
  struct Span {
    uint16_t x0 = 0, x1 = 0, o0 = 0, o1 = 0;
  };

  // Premultiplied ARGB, the picture as it is or mirrored left-right (made on first use).
  const uint32_t* row(int y, bool mirrored) const;
  const Span& span(int y, bool mirrored) const;
  bool mirroredMade() const { return !mirrored_.empty(); }
  // Every pixel opaque: drawn at any size and place it hides all that it covers.
  bool opaque() const { return opaque_; }
  // Every pixel the same opaque colour (a plain panel or fade): true, with that colour.
  bool uniform(uint32_t& argb) const;

 private:
  int w_ = 0, h_ = 0;
  bool opaque_ = false;
  std::vector<uint32_t> pixels_;
  std::vector<Span> spans_;
  mutable std::vector<uint32_t> mirrored_;
  mutable std::vector<Span> mirroredSpans_;
  void makeMirror() const;
  void findOpaque();
};

struct BlitRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Blends the part `src` of the raster (in its pixels, before flipping) onto an ARGB8888 target
// with its top-left at (x, y) in target pixels, clipped to `clip`. Tint is colour and alpha
// modulation in 0..255, as SDL's texture colour and alpha mods.
void BlitPremultiplied(const BlitRaster& raster, BlitRect src, SDL_Surface* target, BlitRect clip, int x,
                       int y, bool flipX, bool flipY, const uint8_t tint[4]);

// True when BlitPremultiplied with these arguments and a tint of full alpha writes every pixel
// of the target with an opaque pixel: whatever was under it no longer shows.
bool BlitCoversTarget(const BlitRaster& raster, BlitRect src, const SDL_Surface* target, BlitRect clip, int x,
                      int y, bool flipX, bool flipY);

// Any other parallelogram (turned, stretched, flipped by its corners), sampled nearest: the part `src` of the
// raster is mapped with its top-left corner at `origin`, its top edge along `across` and its left edge along
// `down` (target pixels).
void BlitTransformed(const BlitRaster& raster, BlitRect src, SDL_Surface* target, BlitRect clip,
                     const float origin[2], const float across[2], const float down[2],
                     const uint8_t tint[4]);

// A convex polygon (3 to 8 corners in target pixels, in order) filled with the raster, sampled
// nearest where map sends each target pixel centre (x, y): u = map[0] x + map[1] y + map[2],
// v = map[3] x + map[4] y + map[5], in raster pixels, held inside `src`. A null raster fills with
// the tint. Corners far outside the target cost nothing; nothing outside `clip` is written.
void BlitPolygon(const BlitRaster* raster, BlitRect src, const float (*corners)[2], int n, const float map[6],
                 SDL_Surface* target, BlitRect clip, const uint8_t tint[4]);
// The map above for a triangle with these corners and uvs (raster pixels); false when it is flat.
bool AffineFromTriangle(const float pos[3][2], const float uv[3][2], float map[6]);

}  // namespace eng
