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

// A generator of its own for draws that must not shift the shared stream (a panel that opens
// only when someone asks for it). It follows the shared seed: each Random::Seed restarts it
// from that seed and its salt, so runs still replay; different salts give unrelated streams.
class RandomStream {
 public:
  explicit RandomStream(uint64_t salt) : salt_(salt) {}
  // Uniform over [min, max): max is excluded. Returns min when max <= min.
  int Range(int min, int max);
  // Uniform over [min, max]: both ends included.
  float Range(float min, float max);
  // Uniform in [0, 1].
  float Value();
  uint64_t Next();

 private:
  uint64_t salt_;
  uint64_t state_[4] = {};
  uint64_t seededGeneration_ = 0;  // 0: never seeded
};

// The stream for draws that only dress the scene: voice picks, idle blinks and hops, particles,
// shakes, where a dropped item lands. Those happen on timers and per frame, so on the shared
// stream they would make the visit depend on frame timing; kept here, the shared stream sees
// only the draws that shape the visit (sections, lists), which follow the seed and the child.
RandomStream& DecorRandom();

}  // namespace eng
