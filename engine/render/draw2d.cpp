#include "engine/render/draw2d.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/render/render_device.h"
#include "engine/render/software_blit.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"

namespace eng {
namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
constexpr float kEps = 0.01f;

// On the software renderer every sprite quad that is a parallelogram is blended here: unrotated
// ones within a pixel of the raster's own size row by row, others sampled nearest. Several times
// faster than SDL's blitter and triangles. False leaves the sprite to SDL.
bool DirectBlit(RenderDevice& dev, const TextureCache::Raster& t, const std::array<Vec2, 4>& q, Color tint, Rect uv) {
  if (!t.pixels) return false;
  RenderDevice::SoftwareView v;
  if (!dev.softwareView(v)) return false;
  BlitRect src{int(std::lround(uv.x * t.w)), int(std::lround(uv.y * t.h)), int(std::lround(uv.w * t.w)),
               int(std::lround(uv.h * t.h))};
  if (src.w <= 0 || src.h <= 0) return false;
  SDL_Color c = ToSdl(tint);
  const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
  bool flat = std::fabs(q[0].y - q[1].y) < kEps && std::fabs(q[0].x - q[3].x) < kEps &&
              std::fabs(q[1].x - q[2].x) < kEps && std::fabs(q[3].y - q[2].y) < kEps;
  float w = std::fabs(q[1].x - q[0].x), h = std::fabs(q[3].y - q[0].y);
  if (flat && std::fabs(w * v.scale - src.w) < 1 && std::fabs(h * v.scale - src.h) < 1) {
    int x = v.x + int(std::lround(std::min(q[0].x, q[1].x) * v.scale));
    int y = v.y + int(std::lround(std::min(q[0].y, q[3].y) * v.scale));
    SDL_RenderFlush(dev.renderer());  // what SDL has queued so far lands first
    BlitPremultiplied(*t.pixels, src, v.target, {v.x, v.y, v.w, v.h}, x, y, q[1].x < q[0].x, q[3].y < q[0].y, rgba);
    return true;
  }
  // Turned or stretched: still a parallelogram (anything else is left to SDL's triangles).
  Vec2 skew = q[0] + q[2] - q[1] - q[3];
  if (std::fabs(skew.x) > kEps || std::fabs(skew.y) > kEps) return false;
  const float origin[2] = {v.x + q[0].x * v.scale, v.y + q[0].y * v.scale};
  const float across[2] = {(q[1].x - q[0].x) * v.scale, (q[1].y - q[0].y) * v.scale};
  const float down[2] = {(q[3].x - q[0].x) * v.scale, (q[3].y - q[0].y) * v.scale};
  SDL_RenderFlush(dev.renderer());
  BlitTransformed(*t.pixels, src, v.target, {v.x, v.y, v.w, v.h}, origin, across, down, rgba);
  return true;
}
}  // namespace

void Draw2D::sprite(const Sprite* s, const std::array<Vec2, 4>& q, Color tint, Rect uv) {
  if (tint.a <= 0.0f || uv.w <= 0 || uv.h <= 0) return;
  SDL_Renderer* r = device_.renderer();
  if (!r) return;
  float ps = device_.pixelScale();
  Vec2 drawn{(q[1] - q[0]).length() * ps / uv.w, (q[3] - q[0]).length() * ps / uv.h};
  if (!s) {
    std::vector<Vec2> pos{q[0], q[1], q[2], q[0], q[2], q[3]};
    std::vector<Vec2> uvs(6);
    spriteTriangles(nullptr, pos, uvs, tint, drawn);
    return;
  }
  TextureCache::Raster t = device_.textures().texture(s, drawn);
  if (!t.texture) return;
  if (DirectBlit(device_, t, q, tint, uv)) return;
  bool axisAligned = std::fabs(q[0].y - q[1].y) < kEps && std::fabs(q[0].x - q[3].x) < kEps &&
                     q[1].x > q[0].x && q[3].y > q[0].y;
  if (axisAligned) {
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture, c.a);
    SDL_Rect src{int(std::lround(uv.x * t.w)), int(std::lround(uv.y * t.h)), int(std::lround(uv.w * t.w)),
                 int(std::lround(uv.h * t.h))};
    if (src.w <= 0 || src.h <= 0) return;
    SDL_FRect dst{q[0].x, q[0].y, q[1].x - q[0].x, q[3].y - q[0].y};
    // Within a pixel of the raster's own size: draw it unscaled, which the software renderer
    // blits several times faster than a stretch.
    if (std::fabs(dst.w * ps - src.w) < 1 && std::fabs(dst.h * ps - src.h) < 1) {
      dst.x = std::round(dst.x * ps) / ps;
      dst.y = std::round(dst.y * ps) / ps;
      dst.w = src.w / ps;
      dst.h = src.h / ps;
    }
    SDL_RenderCopyF(r, t.texture, &src, &dst);
    return;
  }
  SDL_SetTextureColorMod(t.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(t.texture, 255);
  SDL_Color c = ToSdl(tint);
  SDL_Vertex v[4];
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  for (int i = 0; i < 4; ++i) v[i] = {{q[i].x, q[i].y}, c, {uvs[i].x, uvs[i].y}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, t.texture, v, 4, idx, 6);
}

void Draw2D::spriteTriangles(const Sprite* s, const std::vector<Vec2>& pos, const std::vector<Vec2>& uvs, Color tint,
                             Vec2 rasterSize) {
  SDL_Renderer* r = device_.renderer();
  if (!r || pos.empty() || tint.a <= 0.0f) return;
  SDL_Texture* tex = nullptr;
  if (s) {
    tex = device_.textures().texture(s, rasterSize * device_.pixelScale()).texture;
    if (!tex) return;
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  SDL_Color c = ToSdl(tint);
  std::vector<SDL_Vertex> v(pos.size());
  for (size_t i = 0; i < pos.size(); ++i)
    v[i] = {{pos[i].x, pos[i].y}, c, {i < uvs.size() ? uvs[i].x : 0, i < uvs.size() ? uvs[i].y : 0}};
  SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void Draw2D::texture(SDL_Texture* t, const std::array<Vec2, 4>& q, Color tint) {
  SDL_Renderer* r = device_.renderer();
  if (!r || !t || tint.a <= 0.0f) return;
  SDL_Color c = ToSdl(tint);
  bool axisAligned = std::fabs(q[0].y - q[1].y) < kEps && std::fabs(q[0].x - q[3].x) < kEps &&
                     q[1].x > q[0].x && q[3].y > q[0].y;
  if (axisAligned) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_FRect dst{q[0].x, q[0].y, q[1].x - q[0].x, q[3].y - q[0].y};
    SDL_RenderCopyF(r, t, nullptr, &dst);
    return;
  }
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_Vertex v[4];
  const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) v[i] = {{q[i].x, q[i].y}, c, {uvs[i][0], uvs[i][1]}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, t, v, 4, idx, 6);
}

void Draw2D::fillRect(Rect rc, Color col) {
  SDL_Renderer* r = device_.renderer();
  if (!r) return;
  SDL_Color c = ToSdl(col);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_FRect f{rc.x, rc.y, rc.w, rc.h};
  SDL_RenderFillRectF(r, &f);
}

}  // namespace eng
