/*
 * Computes which part of an image shows and draws it. Shapes are built in local y-up units from
 * drawnRect, then mapped to y-down screen pixels through the rectangle's and the canvas's
 * transforms. Straight fills and full images go out as one quad with a matching uv window; a
 * partial radial fill becomes triangles from filledTriangles, which filledArea also measures.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {
// The point where a ray from the centre at `angle` (radians, y-up) leaves the rectangle.
Vec2 EdgePoint(const Rect& r, float angle) {
  Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  float dx = std::cos(angle), dy = std::sin(angle);
  // A ray parallel to a side never meets it; the huge distance leaves the choice to the other axis
  // and avoids dividing by zero.
  float tx = std::fabs(dx) > 1e-6f ? (r.w / 2) / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-6f ? (r.h / 2) / std::fabs(dy) : 1e30f;
  // The nearer side is where the ray leaves.
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

// Flips v, since positions are y-up and uvs start at the top; callers must rule out a zero width
// or height first.
Vec2 UvOf(const Rect& r, Vec2 p) { return {(p.x - r.x) / r.w, 1 - (p.y - r.y) / r.h}; }

Affine2 CanvasToScreen(const RectTransform& rt) {
  Canvas* c = rt.canvas();
  float k = c ? c->scaleFactor() : 1.0f;
  // The negative scale and the added height turn y-up into y-down: at scale 2 on a screen 720
  // high, canvas y 10 lands at 700. Without a canvas one unit is one pixel.
  return {k, 0, 0, -k, 0, Canvas::ScreenSize().y};
}
}  // namespace

Rect Image::drawnRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{-50, -50, 100, 100};
  if (preserveAspect && sprite && sprite->size().x > 0 && sprite->size().y > 0 && r.w > 0 && r.h > 0) {
    float aspect = sprite->size().x / sprite->size().y;
    // The rectangle is too wide, so the width shrinks and the picture is centred: 200x100 with a
    // square sprite gives width 100 and moves x by 50. The other branch does the same for height.
    if (r.w / r.h > aspect) {
      float w = r.h * aspect;
      r.x += (r.w - w) / 2;
      r.w = w;
    } else {
      float h = r.w / aspect;
      r.y += (r.h - h) / 2;
      r.h = h;
    }
  }
  return r;
}

// A radial fill is cut by angle, so its area can differ from fillAmount: 0.125 from the bottom of
// a 200x100 rectangle covers only 0.0625 of it.
float Image::filledArea() const {
  std::vector<Vec2> pos, uvs;
  filledTriangles(pos, uvs);
  Rect r = drawnRect();
  if (r.w <= 0 || r.h <= 0) return 0;
  float area = 0;
  for (size_t i = 0; i + 2 < pos.size(); i += 3) {
    Vec2 a = pos[i + 1] - pos[i], b = pos[i + 2] - pos[i];
    // Half the cross product is the triangle's area; the absolute value makes winding order
    // irrelevant.
    area += std::fabs(a.x * b.y - a.y * b.x) / 2;
  }
  return area / (r.w * r.h);
}

void Image::filledTriangles(std::vector<Vec2>& pos, std::vector<Vec2>& uvs) const {
  pos.clear();
  uvs.clear();
  Rect r = drawnRect();
  float f = Clamp01(fillAmount);
  // Also protects UvOf from dividing by zero.
  if (f <= 0 || r.w <= 0 || r.h <= 0) return;
  auto quad = [&](Rect q) {
    // Corners run top-left, top-right, bottom-right, bottom-left, and are split into two triangles
    // along the diagonal from 0 to 2.
    Vec2 p[4] = {{q.x, q.y + q.h}, {q.x + q.w, q.y + q.h}, {q.x + q.w, q.y}, {q.x, q.y}};
    for (int i : {0, 1, 2, 0, 2, 3}) {
      pos.push_back(p[i]);
      uvs.push_back(UvOf(r, p[i]));
    }
  };
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      float w = r.w * f;
      quad({fillOrigin == 1 ? r.x + r.w - w : r.x, r.y, w, r.h});
      return;
    }
    case FillMethod::Vertical: {
      float h = r.h * f;
      quad({r.x, fillOrigin == 1 ? r.y + r.h - h : r.y, r.w, h});
      return;
    }
    case FillMethod::Radial360: {
      if (f >= 1) {
        quad(r);
        return;
      }
      // Origins: 0 bottom, 1 right, 2 top, 3 left; clockwise sweeps toward smaller angles.
      const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
      float a0 = starts[std::clamp(fillOrigin, 0, 3)];
      float sweep = f * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
      // Sample the sweep at its ends and at every rectangle corner it passes, so edges stay straight.
      std::vector<float> angles{0.0f};
      float corner[4] = {std::atan2(r.h, r.w), std::atan2(r.h, -r.w), std::atan2(-r.h, -r.w),
                         std::atan2(-r.h, r.w)};
      for (float c : corner) {
        for (int k = -2; k <= 2; ++k) {
          float rel = c + k * 2 * kPi - a0;  // relative angle of the corner along the sweep's sign
          // Keeps corners strictly inside the sweep. Whole turns are tried because the raw
          // difference can be a turn off: from the left (pi) counter-clockwise, the lower-left
          // corner of a square gives -7pi/4, and one turn more gives the pi/4 that counts.
          if (sweep > 0 ? (rel > 0 && rel < sweep) : (rel < 0 && rel > sweep)) angles.push_back(rel);
        }
      }
      angles.push_back(sweep);
      // Sorted in sweep order, so neighbouring angles bound one triangle of the fan around the
      // centre.
      std::sort(angles.begin(), angles.end(), [&](float a, float b) { return sweep > 0 ? a < b : a > b; });
      Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
      for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 p1 = EdgePoint(r, a0 + angles[i]), p2 = EdgePoint(r, a0 + angles[i + 1]);
        for (Vec2 p : {c, p1, p2}) {
          pos.push_back(p);
          uvs.push_back(UvOf(r, p));
        }
      }
      return;
    }
  }
}

Vec2 Image::screenSize() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Affine2 m = CanvasToScreen(*rt) * rt->localToCanvas();
  Rect r = drawnRect();
  return {m.applyVector({r.w, 0}).length(), m.applyVector({0, r.h}).length()};
}

void Image::draw(Draw2D& d, Color tint) {
  RectTransform* rt = rectTransform();
  if (!rt || fillAmount <= 0) return;
  Color col = color * tint;
  if (col.a <= 0) return;
  Affine2 m = CanvasToScreen(*rt) * rt->localToCanvas();
  Rect r = drawnRect();
  // A full radial fill needs no triangles, so it takes the one-quad path too.
  bool linear = fillMethod != FillMethod::Radial360 || fillAmount >= 1;
  if (linear) {
    // One quad: the filled part with the matching part of the picture.
    float f = Clamp01(fillAmount);
    Rect q = r, uv{0, 0, 1, 1};
    if (fillMethod == FillMethod::Horizontal && f < 1) {
      q.w = r.w * f;
      if (fillOrigin == 1) q.x = r.x + r.w - q.w;
      // The uv window follows the quad: a quarter filled from the right starts at u 0.75 and is
      // 0.25 wide.
      uv = {(q.x - r.x) / r.w, 0, f, 1};
    } else if (fillMethod == FillMethod::Vertical && f < 1) {
      q.h = r.h * f;
      if (fillOrigin == 1) q.y = r.y + r.h - q.h;
      // v counts from the top, so a quarter filled from the bottom starts at v 0.75.
      uv = {0, 1 - (q.y - r.y + q.h) / r.h, 1, f};
    }
    d.sprite(sprite,
             {m.apply({q.x, q.y + q.h}), m.apply({q.x + q.w, q.y + q.h}), m.apply({q.x + q.w, q.y}),
              m.apply({q.x, q.y})},
             col, uv);
    return;
  }
  std::vector<Vec2> pos, uvs;
  filledTriangles(pos, uvs);
  // Only positions are mapped; the uvs were taken in local space and stay valid.
  for (auto& p : pos) p = m.apply(p);
  // The whole picture's size on screen, not that of the filled part.
  Vec2 size{(m.applyVector({r.w, 0})).length(), (m.applyVector({0, r.h})).length()};
  d.spriteTriangles(sprite, pos, uvs, col, size);
}

}  // namespace eng
