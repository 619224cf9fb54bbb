#pragma once
// Pixel arithmetic of premultiplied ARGB8888 shared by the software blitters.
#include <algorithm>
#include <cstdint>

namespace eng::premultiplied {

// Exact round(x / 255) for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) { return ((x + 128) * 257) >> 16; }

inline uint32_t Premultiply(uint32_t p) {
  uint32_t a = p >> 24;
  uint32_t r = Div255(((p >> 16) & 0xFF) * a), g = Div255(((p >> 8) & 0xFF) * a), b = Div255((p & 0xFF) * a);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// src over dst for premultiplied pixels; every channel (alpha too) is s + d * (1 - a), two
// channels at a time. Never above 255: a premultiplied channel is at most its alpha.
inline uint32_t Over(uint32_t s, uint32_t d) {
  uint32_t k = 255 - (s >> 24);
  uint32_t rb = (d & 0x00FF00FF) * k + 0x00800080, ag = ((d >> 8) & 0x00FF00FF) * k + 0x00800080;
  rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
  ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
  return s + rb + ag;
}

inline uint32_t Scale(uint32_t p, const uint32_t f[4]) {  // f: b, g, r, a factors in 0..255
  uint32_t a = Div255((p >> 24) * f[3]), out = a << 24;
  for (int i = 0; i < 3; ++i) out |= std::min(a, Div255(((p >> (8 * i)) & 0xFF) * f[i])) << (8 * i);
  return out;
}

}  // namespace eng::premultiplied
