/*
 * Builds the lists of offsets that punches and shakes visit: n + 1 points for n time slices, zero
 * at both ends, shrinking in between unless a shake keeps its strength.
 */
#include "engine/tween/path_tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace eng {
namespace {
// As many swings as the vibrato asks for per second, and at least one out and back.
int SegmentCount(float duration, int vibrato) {
  // The fraction is dropped: vibrato 10 over 0.35 seconds gives 3. The minimum of 2 also keeps n -
  // 1, a divisor below, above zero.
  int n = static_cast<int>(static_cast<float>(vibrato) * duration);
  return std::max(n, 2);
}
}  // namespace

std::vector<Vec3> PunchOffsets(Vec3 punch, float duration, int vibrato, float elasticity) {
  int n = SegmentCount(duration, vibrato);
  elasticity = Clamp01(elasticity);
  std::vector<Vec3> out;
  out.reserve(static_cast<size_t>(n) + 1);
  out.push_back({});
  for (int i = 1; i < n; ++i) {
    // With n = 4 and elasticity 0.5 the list is 0, punch, -punch / 3, punch / 3, 0.
    float decay = static_cast<float>(n - i) / static_cast<float>(n - 1);
    out.push_back(i % 2 == 1 ? punch * decay : punch * (-decay * elasticity));
  }
  out.push_back({});
  return out;
}

std::vector<Vec3> ShakeOffsets(Vec3 strength, float duration, int vibrato, float randomness, bool fadeOut) {
  int n = SegmentCount(duration, vibrato);
  randomness = Clamp(randomness, 0, 180);
  std::vector<Vec3> out;
  out.reserve(static_cast<size_t>(n) + 1);
  out.push_back({});
  float angle = DecorRandom().Range(0.0f, 360.0f);
  for (int i = 1; i < n; ++i) {
    if (i > 1) angle += 180 + DecorRandom().Range(-randomness, randomness);  // mostly the other side
    float k = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n - 1) : 1.0f;
    float c = std::cos(angle * kDeg2Rad), s = std::sin(angle * kDeg2Rad);
    // z shares the cosine of x, so those two swing in step.
    out.push_back({c * strength.x * k, s * strength.y * k, c * strength.z * k});
  }
  out.push_back({});
  return out;
}

}  // namespace eng
