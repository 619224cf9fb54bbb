#pragma once
// Comparing two renders of one frame, and telling a frame with scrambled rows ("TV static")
// from a drawn one.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace conformance {

struct Frame {
  std::string name;
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // ARGB8888
  int channel(int x, int y, int c) const { return int((px[size_t(y) * w + x] >> (8 * c)) & 255); }
};

inline bool Close(const Frame& a, int ax, int ay, const Frame& b, int bx, int by, int tol) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(a.channel(ax, ay, c) - b.channel(bx, by, c)) > tol) return false;
  return true;
}

// Share of pixels of `a` with no pixel of `b` within one pixel of it that is within `tol` per
// channel. Rasterisers may put an edge half a pixel to either side and filter it differently;
// a wrong picture, place, tint, fill or order fails over whole areas.
inline double Mismatch(const Frame& a, const Frame& b, int tol = 40) {
  if (a.w != b.w || a.h != b.h || a.w < 3 || a.h < 3) return 1;
  long bad = 0, all = 0;
  for (int y = 1; y < a.h - 1; ++y)
    for (int x = 1; x < a.w - 1; ++x) {
      ++all;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = Close(a, x, y, b, x + dx, y + dy, tol);
      if (!near) ++bad;
    }
  return double(bad) / double(all);
}

// Share of 64-pixel row pieces that do not lie between the rows just above and below. A drawn
// picture changes from row to row only at edges, and an edge's row (smoothed or not) has
// colours between its neighbours'; in row-scrambled pixels almost every piece is off on its
// own. Per pixel and channel: |p - up| + |p - down| - |up - down|, averaged over the piece.
inline double TornRows(const Frame& f, int threshold = 90) {
  const int piece = 64;
  long torn = 0, all = 0;
  for (int y = 1; y + 1 < f.h; ++y)
    for (int x0 = 0; x0 < f.w; x0 += piece) {
      long sum = 0;
      int n = 0;
      for (int x = x0; x < std::min(f.w, x0 + piece); ++x, ++n)
        for (int c = 0; c < 3; ++c) {
          int p = f.channel(x, y, c), up = f.channel(x, y - 1, c), down = f.channel(x, y + 1, c);
          sum += std::abs(p - up) + std::abs(p - down) - std::abs(up - down);
        }
      ++all;
      if (n && double(sum) / n > threshold) ++torn;
    }
  return all ? double(torn) / double(all) : 0;
}

}  // namespace conformance
