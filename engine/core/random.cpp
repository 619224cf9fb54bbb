#include "engine/core/random.h"

namespace eng {
namespace {
// xoshiro256** seeded through splitmix64: fast, and identical on every platform.
uint64_t g_state[4];
bool g_seeded = false;
uint64_t g_seed = 0;
uint64_t g_generation = 1;  // counts Seed calls, so side streams know when to restart

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

void SeedState(uint64_t (&state)[4], uint64_t seed) {
  for (auto& s : state) s = SplitMix(seed);
}

uint64_t Step(uint64_t (&state)[4]) {
  uint64_t result = Rotl(state[1] * 5, 7) * 9;
  uint64_t t = state[1] << 17;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 45);
  return result;
}

template <class NextFn>
int UniformRange(int min, int max, NextFn next) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps the draw exactly uniform.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = next();
  while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}
}  // namespace

void Random::Seed(uint64_t seed) {
  SeedState(g_state, seed);
  g_seeded = true;
  g_seed = seed;
  ++g_generation;
}

uint64_t Random::Next() {
  if (!g_seeded) {
    SeedState(g_state, 0);  // as Seed(0), without restarting the side streams
    g_seeded = true;
  }
  return Step(g_state);
}

int Random::Range(int min, int max) {
  return UniformRange(min, max, [] { return Next(); });
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

uint64_t RandomStream::Next() {
  if (seededGeneration_ != g_generation) {
    uint64_t mix = salt_;
    SeedState(state_, g_seed ^ SplitMix(mix));
    seededGeneration_ = g_generation;
  }
  return Step(state_);
}

int RandomStream::Range(int min, int max) {
  return UniformRange(min, max, [this] { return Next(); });
}

float RandomStream::Value() { return static_cast<float>(Next() >> 40) / 16777215.0f; }

float RandomStream::Range(float min, float max) { return min + (max - min) * Value(); }

RandomStream& DecorRandom() {
  static RandomStream decor(0x6465636f72ull);
  return decor;
}

}  // namespace eng
