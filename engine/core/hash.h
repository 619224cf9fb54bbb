#pragma once
// FNV-1a over bytes: a fast, stable 64-bit hash for keys and signatures (raster file names,
// mask signatures, per-object seeds). Not for anything that must resist a chosen input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace eng {

inline constexpr uint64_t kFnvOffset = 1469598103934665603ull;

inline uint64_t Fnv1a(const void* data, size_t n, uint64_t h = kFnvOffset) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}
inline uint64_t Fnv1a(std::string_view text, uint64_t h = kFnvOffset) {
  return Fnv1a(text.data(), text.size(), h);
}

// A checksum of a big buffer (a raster file), eight bytes a step in four lanes: FNV-1a goes a
// byte at a time and takes milliseconds over a screenful of pixels. For spotting damage, not a key.
inline uint64_t WideSum(const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t lane[4] = {kFnvOffset, kFnvOffset ^ 1, kFnvOffset ^ 2, kFnvOffset ^ 3};
  size_t i = 0;
  for (; i + 32 <= n; i += 32)
    for (int k = 0; k < 4; ++k) {
      uint64_t w;
      std::memcpy(&w, p + i + 8 * k, 8);
      uint64_t h = (lane[k] ^ w) * 0x9E3779B97F4A7C15ull;
      lane[k] = h ^ (h >> 29);
    }
  uint64_t h = Fnv1a(p + i, n - i, Fnv1a(lane, sizeof(lane)));
  return Fnv1a(&n, sizeof(n), h);
}

}  // namespace eng
