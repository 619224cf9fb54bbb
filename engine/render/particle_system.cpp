/*
 * Runs particle effects on the CPU, from birth to the corners handed to drawing. Play resets the
 * cycle clock, the emission carry and the burst index, then steps once with zero time. Each
 * simulate step ages, moves and removes the live particles first, then walks the cycle clock
 * forward and spawns what bursts and rate owe for that time. The const functions at the end derive
 * position, size, colour and shape from a particle's stored state on demand. One static gentle
 * switch, shared by all systems, thins and slows emission.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/hash.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace eng {

// The top 24 bits over 2^24 give a value from 0 up to but not including 1, which a float holds
// exactly.
float ParticleSystem::random01() {
  // xorshift64*: the system's own stream.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Seeded from where the system is and how often it played, never from the game's generator.
  rng_ = Fnv1a(gameObject().path()) ^ (0x9E3779B97F4A7C15ull * (++plays_));
  // A zero state would stay zero through every shift and xor, so each draw would return 0.
  if (rng_ == 0) rng_ = 1;
  playing_ = true;
  cycleTime_ = 0;
  emitCarry_ = 0;
  nextBurst_ = 0;
  // simulate looks only at the next burst, so the list must ascend in time; stable keeps equal
  // times in list order.
  std::stable_sort(bursts.begin(), bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
  simulate(0);  // bursts at time 0 show at once
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

namespace {
bool g_gentle = false;
constexpr float kGentleShare = 0.5f;
}  // namespace

void ParticleSystem::SetGentle(bool gentle) { g_gentle = gentle; }
bool ParticleSystem::Gentle() { return g_gentle; }

// Rounds up: 5 gives 3, 1 gives 1, 0 gives 0.
void ParticleSystem::Emit(int n) {
  // Every other particle of a gentle burst is left out; a burst of one still shows.
  spawn(g_gentle ? (n + 1) / 2 : n);
}

void ParticleSystem::spawn(int n) {
  // Emit may come before any Play, so the generator is seeded here too; the low bit keeps it from
  // being zero.
  if (rng_ == 0) rng_ = Fnv1a(gameObject().path()) | 1;
  Affine2 m = transform().worldMatrix();
  float baseAngle = std::atan2(m.d, m.c);  // where the object's +y points
  // At the limit the rest of n is dropped, not held back for later.
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    float spread = std::clamp(spreadAngle, 0.0f, 360.0f) * kDeg2Rad;
    // A spread of 60 degrees lands within 30 either side of the axis. Local space uses plain +y
    // because the object's turn is applied when the position is read.
    float a =
        (simulationSpace == SimulationSpace::World ? baseAngle : kPi / 2) + (random01() - 0.5f) * spread;
    // With speed 3 and randomness 0.3 this ranges from 2.1 to 3.9, before the gentle half.
    float speed =
        startSpeed * (1 + (random01() * 2 - 1) * startSpeedRandomness) * (g_gentle ? kGentleShare : 1);
    // The square root spreads starts evenly over the circle's area; a plain random radius would
    // crowd the centre.
    float r = radius * std::sqrt(random01()), ra = random01() * 2 * kPi;
    Vec2 offset{r * std::cos(ra), r * std::sin(ra)};
    p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
    p.position = simulationSpace == SimulationSpace::World ? m.apply(offset) : offset;
    // The floor keeps age / lifetime from dividing by zero in size and colour.
    p.lifetime = std::max(0.01f, startLifetime);
    // The paper's own draws only where the system asks for them, so other effects replay as before.
    auto either = [this](float most) {
      return most * (0.5f + 0.5f * random01()) * (random01() < 0.5f ? -1 : 1);
    };
    if (startRotation != 0) p.rotation = (random01() - 0.5f) * startRotation;
    if (spin != 0) p.spin = either(spin);
    if (flutter != 0) {
      p.turnSpeed = either(flutter) * 2 * kPi;
      p.turn = random01() * 2 * kPi;
    }
    if (startSizeRandomness != 0) p.size = std::max(0.05f, 1 + (random01() * 2 - 1) * startSizeRandomness);
    auto pick = [this](size_t n) {
      // The float product can round up to n itself, hence the cap. Lists of one or none draw no
      // random number.
      return n > 1 ? std::min(static_cast<int>(random01() * n), int(n) - 1) : 0;
    };
    p.color = pick(colors.size());
    p.picture = pick(sprites.size());
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() { simulate(Time::DeltaTime()); }

void ParticleSystem::simulate(float dt) {
  // Exponential decay makes drag independent of frame rate: two half steps slow a particle as much
  // as one whole step.
  float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
  for (auto& p : particles_) {
    p.age += dt;
    // Acts along y of the simulation space, so in Local space a turned object turns the fall with
    // it.
    p.velocity.y -= gravity * dt;
    p.velocity = p.velocity * keep;
    p.position += p.velocity * dt;
    if (p.turnSpeed != 0) {
      float before = std::sin(p.turn);
      p.turn = std::fmod(p.turn + p.turnSpeed * dt, 2 * kPi);
      // Drifts across and back while it turns over, as paper does in the air.
      p.position.x += sway * (std::sin(p.turn) - before);
    }
    p.rotation += p.spin * dt;
  }
  // Removed before emission so that the freed places count towards maxParticles in this same step.
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](auto& p) { return p.age >= p.lifetime; }),
      particles_.end());
  if (!playing_) return;
  // The floor also guarantees that each pass of a looping system uses up some time and the loop
  // ends.
  float cycle = std::max(duration, 0.01f);
  float t = cycleTime_ + dt;
  // Bursts and rate up to the end of this cycle; a looping system carries on into the next.
  while (true) {
    // For a looping cycle of 1 at 0.9 with dt 0.3, the first pass emits up to 1.0 and the second
    // from 0 to 0.2.
    float end = std::min(t, cycle);
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end + 1e-6f)
      Emit(bursts[nextBurst_++].count);
    // Fractions carry over: 10 per second at 0.016 s adds 0.16 a step, so the first particle comes
    // on the seventh.
    emitCarry_ += rateOverTime * (g_gentle ? kGentleShare : 1) * (end - cycleTime_);
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    // Calls spawn, not Emit, because the rate is already halved above for gentle effects.
    spawn(n);
    if (t < cycle) {
      cycleTime_ = t;
      break;
    }
    if (!looping) {
      playing_ = false;
      cycleTime_ = cycle;
      break;
    }
    t -= cycle;
    cycleTime_ = 0;
    nextBurst_ = 0;
    // A step ending exactly on the boundary leaves the new cycle's bursts at time 0 to the next
    // call.
    if (t <= 0) break;
  }
}

Vec2 ParticleSystem::particleWorldPosition(const Particle& p) const {
  return simulationSpace == SimulationSpace::World ? p.position : transform().worldMatrix().apply(p.position);
}

float ParticleSystem::particleSize(const Particle& p) const {
  return Lerp(startSize, endSize, Clamp01(p.age / p.lifetime)) * p.size;
}

Color ParticleSystem::particleColor(const Particle& p) const {
  Color tint = Lerp(startColor, endColor, Clamp01(p.age / p.lifetime));
  // The modulo keeps an index chosen at birth valid if the list has since become shorter.
  return colors.empty() ? tint : colors[static_cast<size_t>(p.color) % colors.size()] * tint;
}

const Sprite* ParticleSystem::particleSprite(const Particle& p) const {
  if (sprites.empty()) return sprite;
  return sprites[static_cast<size_t>(p.picture) % sprites.size()];
}

float ParticleSystem::particleFacing(const Particle& p) const {
  // Never quite edge-on: a piece that vanished would blink.
  return p.turnSpeed == 0 ? 1.0f : 0.15f + 0.85f * std::fabs(std::cos(p.turn));
}

std::array<Vec2, 4> ParticleSystem::particleCorners(const Particle& p) const {
  const Sprite* s = particleSprite(p);
  float h = particleSize(p) * 0.5f;
  // Both are half extents: size 1 with a 200 by 100 picture gives h 0.5 and w 1.
  float w = s ? h * (s->size().x / std::max(1.0f, s->size().y)) : h;
  w *= particleFacing(p);
  Vec2 c = particleWorldPosition(p);
  float a = p.rotation * kDeg2Rad;
  Vec2 x{std::cos(a) * w, std::sin(a) * w}, y{-std::sin(a) * h, std::cos(a) * h};
  // World y points up: the top corners are at +y.
  return {c - x + y, c + x + y, c + x - y, c - x - y};
}

Bounds ParticleSystem::bounds() const {
  Vec3 pos = transform().position();
  if (particles_.empty()) return {pos, {0, 0, 0}};
  Vec2 lo = particleWorldPosition(particles_[0]), hi = lo;
  for (auto& p : particles_) {
    Vec2 w = particleWorldPosition(p);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  return {{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, pos.z}, {hi.x - lo.x, hi.y - lo.y, 0}};
}

ParticleSystem* FindParticleSystem(SceneObject& obj, bool includeInactive) {
  return obj.getComponentInChildren<ParticleSystem>(includeInactive);
}

}  // namespace eng
