#pragma once
// A small particle system: particles leave the object's position upward (+y, turned with the
// object) within a spread angle, fly at a start speed under gravity, and grow and fade between
// a start and an end size and colour over their lifetime. Emission: a rate per second and
// bursts at given times of each cycle. Each system draws its numbers from its own generator,
// seeded from its scene path, so effects never shift the game's random draws and a run replays.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

enum class SimulationSpace { Local, World };
template <>
struct EnumNames<SimulationSpace> {
  static constexpr std::array names{"Local", "World"};
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  template <class B>
  static void Reflect(B& b) {
    b.field("time", &ParticleBurst::time);
    b.field("count", &ParticleBurst::count);
  }
};

struct Particle {
  Vec2 position;  // world space (or local to the system, in Local space)
  Vec2 velocity;
  float age = 0, lifetime = 1;
  float rotation = 0;
};

class ParticleSystem : public Renderer {
 public:
  float duration = 1;  // one cycle, seconds
  bool looping = false;
  bool playOnAwake = false;
  float startLifetime = 1;
  float startSpeed = 3;               // world units per second
  float startSpeedRandomness = 0.3f;  // speed varies by up to this fraction
  float spreadAngle = 60;             // degrees, full cone around +y; 360 emits all round
  float radius = 0;                   // particles start within this circle
  float gravity = 0;                  // world units per second squared, downward
  float startSize = 0.3f;             // world units
  float endSize = 0.3f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float rateOverTime = 0;  // particles per second while playing
  std::vector<ParticleBurst> bursts;
  int maxParticles = 500;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  const Sprite* sprite = nullptr;  // null: a soft round dot

  // Starts a cycle; a system already playing starts over (its particles stay).
  void Play();
  // Stops emitting; live particles finish their lives (Clear removes them).
  void Stop();
  void Clear();
  void Restart() {
    Clear();
    Play();
  }
  // Emits n particles at once.
  void Emit(int n);
  // Gentle effects (a player who asked for reduced motion): every system emits half as many
  // particles, and they fly at half speed.
  static void SetGentle(bool gentle);
  static bool Gentle();
  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // World position of a particle.
  Vec2 particleWorldPosition(const Particle& p) const;
  float particleSize(const Particle& p) const;
  Color particleColor(const Particle& p) const;

  Bounds bounds() const override;
  void Awake() override;
  void Update() override;
  // Advances by dt seconds (Update does it with the frame time).
  void simulate(float dt);

  template <class B>
  static void Reflect(B& b) {
    Renderer::Reflect(b);
    b.field("duration", &ParticleSystem::duration);
    b.field("looping", &ParticleSystem::looping);
    b.field("playOnAwake", &ParticleSystem::playOnAwake);
    b.field("startLifetime", &ParticleSystem::startLifetime);
    b.field("startSpeed", &ParticleSystem::startSpeed);
    b.field("startSpeedRandomness", &ParticleSystem::startSpeedRandomness);
    b.field("spreadAngle", &ParticleSystem::spreadAngle);
    b.field("radius", &ParticleSystem::radius);
    b.field("gravity", &ParticleSystem::gravity);
    b.field("startSize", &ParticleSystem::startSize);
    b.field("endSize", &ParticleSystem::endSize);
    b.field("startColor", &ParticleSystem::startColor);
    b.field("endColor", &ParticleSystem::endColor);
    b.field("rateOverTime", &ParticleSystem::rateOverTime);
    b.field("bursts", &ParticleSystem::bursts);
    b.field("maxParticles", &ParticleSystem::maxParticles);
    b.field("simulationSpace", &ParticleSystem::simulationSpace);
    b.field("sprite", &ParticleSystem::sprite);
    b.method("Play", &ParticleSystem::Play);
    b.method("Stop", &ParticleSystem::Stop);
    b.method("Clear", &ParticleSystem::Clear);
    b.method("Restart", &ParticleSystem::Restart);
  }

 private:
  void spawn(int n);
  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitCarry_ = 0;
  size_t nextBurst_ = 0;
  uint64_t rng_ = 0;
  uint32_t plays_ = 0;
  float random01();
};

// "The first particle effect found on the item or under it" (active ones, depth-first).
ParticleSystem* FindParticleSystem(SceneObject& obj, bool includeInactive = false);

}  // namespace eng
