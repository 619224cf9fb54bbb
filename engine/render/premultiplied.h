#pragma once
// Pixel arithmetic of premultiplied ARGB8888 shared by the software blitters.
#include <algorithm>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

#ifdef __SSE2__
// Which of four pixels are clear and which opaque, a bit a pixel.
inline int ClearOf(__m128i v) {
  return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_srli_epi32(v, 24), _mm_setzero_si128())));
}
inline int OpaqueOf(__m128i v) {
  return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_srli_epi32(v, 24), _mm_set1_epi32(255))));
}
#endif

// n pixels of s over d, four at a time; a clear source pixel leaves d exactly as it was and an
// opaque one is copied, so groups of four of either kind skip the arithmetic.
inline void BlendRow(const uint32_t* s, uint32_t* d, int n) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128),
                c257 = _mm_set1_epi16(257);
  for (; i + 4 <= n; i += 4) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    if (ClearOf(sv) == 0xF) continue;
    if (OpaqueOf(sv) == 0xF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
      continue;
    }
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
    __m128i klo = _mm_sub_epi16(c255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF));
    __m128i khi = _mm_sub_epi16(c255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF));
    __m128i dlo = _mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), klo);
    __m128i dhi = _mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), khi);
    dlo = _mm_mulhi_epu16(_mm_add_epi16(dlo, c128), c257);
    dhi = _mm_mulhi_epu16(_mm_add_epi16(dhi, c128), c257);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(_mm_packus_epi16(dlo, dhi), sv));
  }
#endif
  for (; i < n; ++i) d[i] = Over(s[i], d[i]);
}

// The same with every source pixel scaled by f first (as Scale); clear groups are skipped.
inline void BlendRowTinted(const uint32_t* s, uint32_t* d, int n, const uint32_t f[4]) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128),
                c257 = _mm_set1_epi16(257);
  const __m128i fv = _mm_setr_epi16(short(f[0]), short(f[1]), short(f[2]), short(f[3]), short(f[0]),
                                    short(f[1]), short(f[2]), short(f[3]));
  for (; i + 4 <= n; i += 4) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    if (ClearOf(sv) == 0xF) continue;
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i slo =
        _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), fv), c128), c257);
    __m128i shi =
        _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), fv), c128), c257);
    __m128i klo = _mm_sub_epi16(c255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF));
    __m128i khi = _mm_sub_epi16(c255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF));
    __m128i dlo = _mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), klo);
    __m128i dhi = _mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), khi);
    dlo = _mm_add_epi16(_mm_mulhi_epu16(_mm_add_epi16(dlo, c128), c257), slo);
    dhi = _mm_add_epi16(_mm_mulhi_epu16(_mm_add_epi16(dhi, c128), c257), shi);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(dlo, dhi));
  }
#endif
  for (; i < n; ++i) d[i] = Over(Scale(s[i], f), d[i]);
}

}  // namespace eng::premultiplied
