#pragma once
// FNV-1a over bytes: a fast, stable 64-bit hash for keys and signatures (raster file names,
// mask signatures, per-object seeds). Not for anything that must resist a chosen input.
#include <cstddef>
#include <cstdint>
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

}  // namespace eng
