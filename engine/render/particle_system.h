#pragma once
// A small particle system: particles leave the object's position upward (+y, turned with the
// object) within a spread angle, fly at a start speed under gravity, and grow and fade between
// a start and an end size and colour over their lifetime. Emission: a rate per second and
// bursts at given times of each cycle. Paper pieces can spin, turn over (flutter: drawn
// narrower and wider as if seen edge-on), sway and be slowed by air drag, each with a colour and
// a picture of its own from lists. Each system draws its numbers from its own generator, seeded
// from its scene path, so effects never shift the game's random draws and a run replays.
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
  float rotation = 0;   // degrees, counter-clockwise
  float spin = 0;       // degrees per second
  float turn = 0;       // flutter phase, radians
  float turnSpeed = 0;  // radians per second
  float size = 1;       // times the system's size
  int color = 0;        // index into the system's colors
  int picture = 0;      // index into the system's sprites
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
  float startSizeRandomness = 0;  // each particle's size varies by up to this fraction
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  // Each particle takes one colour (tinted by the start and end colour) and one picture at its
  // birth; empty: the tint alone, and `sprite`.
  std::vector<Color> colors;
  std::vector<const Sprite*> sprites;
  float startRotation = 0;  // degrees: particles start turned anywhere within this range
  float spin = 0;           // degrees per second at most, either way (at least half of it)
  float flutter = 0;        // turns over per second at most (at least half of it)
  float sway = 0;           // world units side to side, once per turn over
  float drag = 0;           // per second: speed falls by this fraction, so a fall settles
  float rateOverTime = 0;   // particles per second while playing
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
  const Sprite* particleSprite(const Particle& p) const;
  // The drawn width as a fraction of the full one: a turning piece seen edge-on is thin.
  float particleFacing(const Particle& p) const;
  // The particle's corners in world space (top-left, top-right, bottom-right, bottom-left):
  // its picture's shape at its size, turned and narrowed as it flutters.
  std::array<Vec2, 4> particleCorners(const Particle& p) const;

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
    b.field("startSizeRandomness", &ParticleSystem::startSizeRandomness);
    b.field("startColor", &ParticleSystem::startColor);
    b.field("endColor", &ParticleSystem::endColor);
    b.field("colors", &ParticleSystem::colors);
    b.field("sprites", &ParticleSystem::sprites);
    b.field("startRotation", &ParticleSystem::startRotation);
    b.field("spin", &ParticleSystem::spin);
    b.field("flutter", &ParticleSystem::flutter);
    b.field("sway", &ParticleSystem::sway);
    b.field("drag", &ParticleSystem::drag);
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
