#pragma once
// Which 64-pixel tiles of the software renderer's target were drawn on since recording began:
// a frame whose backdrop did not move puts back only those tiles of it, instead of copying the
// whole screen again.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/software_blit.h"

namespace eng {

class DrawnTiles {
 public:
  static constexpr int kTile = 64;
  // Starts recording on a target of w x h pixels, nothing drawn yet.
  void start(int w, int h) {
    w_ = w;
    h_ = h;
    cols_ = (w + kTile - 1) / kTile;
    rows_ = (h + kTile - 1) / kTile;
    tiles_.assign(size_t(cols_) * size_t(rows_), 0);
    on_ = true;
  }
  void stop() { on_ = false; }
  bool recording() const { return on_; }
  // A box in target pixels was (or may have been) written: a pixel more on every side.
  void mark(float x0, float y0, float x1, float y1) {
    if (!on_ || !(x1 >= x0) || !(y1 >= y0)) return;
    int c0 = std::clamp(int(std::floor(x0)) - 1, 0, w_) / kTile,
        c1 = std::clamp(int(std::ceil(x1)) + 1, 0, w_);
    int r0 = std::clamp(int(std::floor(y0)) - 1, 0, h_) / kTile,
        r1 = std::clamp(int(std::ceil(y1)) + 1, 0, h_);
    c1 = (c1 + kTile - 1) / kTile;
    r1 = (r1 + kTile - 1) / kTile;
    for (int r = r0; r < r1; ++r)
      for (int c = c0; c < c1; ++c) tiles_[size_t(r) * size_t(cols_) + size_t(c)] = 1;
  }
  void markAll() { std::fill(tiles_.begin(), tiles_.end(), uint8_t(1)); }
  // The drawn tiles as rectangles: runs of them along each row of tiles.
  std::vector<BlitRect> runs() const {
    std::vector<BlitRect> out;
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < cols_;) {
        if (!tiles_[size_t(r) * size_t(cols_) + size_t(c)]) {
          ++c;
          continue;
        }
        int from = c;
        while (c < cols_ && tiles_[size_t(r) * size_t(cols_) + size_t(c)]) ++c;
        int x = from * kTile, y = r * kTile;
        out.push_back({x, y, std::min(c * kTile, w_) - x, std::min(y + kTile, h_) - y});
      }
    return out;
  }

 private:
  int w_ = 0, h_ = 0, cols_ = 0, rows_ = 0;
  bool on_ = false;
  std::vector<uint8_t> tiles_;
};

}  // namespace eng
