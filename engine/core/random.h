#pragma once
// One seeded generator for the whole game, so a seed and an input script replay exactly.
#include <cstdint>

namespace eng {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform over [min, max): max is excluded. Returns min when max <= min.
  static int Range(int min, int max);
  // Uniform over [min, max]: both ends included.
  static float Range(float min, float max);
  // Uniform in [0, 1].
  static float Value();
  static uint64_t Next();
};

}  // namespace eng
