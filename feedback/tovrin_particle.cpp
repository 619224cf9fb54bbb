/*
 * Plays particle effects and one-shot clips through a few shared helpers, which log an unset
 * reference by its field name. Start looks up the audio source, so a sound asked for earlier finds
 * no player and is logged. Placing an effect at the touch stores the point in pos for later calls,
 * and every random choice advances one draw counter.
 */
#include "feedback/tovrin_particle.h"

#include "engine/core/engine.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

void TovrinParticle::Awake() {
  if (!instance_) instance_ = this;
}

void TovrinParticle::Start() {
  Controller = gameObject().getComponent<eng::AudioSource>();
  if (!Controller) eng::Log::Error("TovrinParticle: no AudioSource on " + gameObject().name());
}

int TovrinParticle::Pick(int count) {
  // splitmix64 over the object's path and the number of draws so far
  uint64_t z = eng::Fnv1a(gameObject().path());
  // The counter rises before the multiplication, so the first draw adds the constant once and the
  // second twice; unsigned overflow wraps.
  z += 0x9E3779B97F4A7C15ull * ++draws_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The remainder brings the hash into range: 13 with count 5 gives 3. A count of zero or less
  // gives 0 instead of dividing by zero.
  return count > 0 ? static_cast<int>(z % static_cast<uint64_t>(count)) : 0;
}

void TovrinParticle::Play(Effect& effect, const char* field) {
  if (eng::ParticleSystem* p = effect.get())
    p->Play();
  else
    eng::Log::Error(std::string("TovrinParticle: effect ") + field + " not set");
}

void TovrinParticle::PlayClip(const eng::AudioClipRef& clip, const char* field) {
  eng::AudioSource* player = Controller.get();
  if (!player) {
    eng::Log::Error(std::string("TovrinParticle: no player for ") + field);
    return;
  }
  if (!clip) {
    eng::Log::Error(std::string("TovrinParticle: clip ") + field + " not set");
    return;
  }
  player->clip = clip;
  player->play();  // one player: whatever it was playing is cut off
}

void TovrinParticle::PlayAny(const std::vector<eng::AudioClipRef>& clips, const char* field, bool logName) {
  if (clips.empty()) {
    eng::Log::Error(std::string("TovrinParticle: ") + field + " is empty");
    return;
  }
  // The empty check above protects this lookup, since Pick returns 0 for an empty list too.
  const eng::AudioClipRef& clip = clips[static_cast<size_t>(Pick(static_cast<int>(clips.size())))];
  if (logName) eng::Log::Info("Click sound : " + (clip ? clip->name() : std::string("none")));
  PlayClip(clip, field);
}

void TovrinParticle::P_Random() {
  switch (Pick(5)) {
    case 0:
      P_Star_1();
      break;
    case 1:
      P_Star_2();
      break;
    case 2:
      superb_part();
      break;
    case 3:
      P_Hit();
      break;
    // Pick(5) yields 0 to 4, so this branch takes the value 4.
    default:
      P_End_Particle();
      break;
  }
}

void TovrinParticle::PlaceAtTouch(Effect& effect, const char* field) {
  eng::Camera* cam = eng::Camera::main();
  eng::Engine* engine = eng::Engine::Current();
  if (cam && engine)
    pos = cam->screenToWorldPoint(engine->input().pointerPosition());
  else
    eng::Log::Error("TovrinParticle: no main camera for the touch point");
  // Without a camera or engine, pos keeps its previous value and the effect still plays there.
  if (eng::ParticleSystem* p = effect.get()) p->transform().setPosition({pos.x, pos.y, 0});
  Play(effect, field);
}

void TovrinParticle::P_Hit_Place() { PlaceAtTouch(hit, "hit"); }
void TovrinParticle::P_Hit_Boom() { PlaceAtTouch(hit_boom, "hit_boom"); }

// Moves hit_boom without reading the pointer or starting it; the point comes from the last
// P_Hit_Place or P_Hit_Boom.
void TovrinParticle::P_Hit_Boom_S() {
  if (eng::ParticleSystem* p = hit_boom.get())
    p->transform().setPosition({pos.x, pos.y, 0});
  else
    eng::Log::Error("TovrinParticle: effect hit_boom not set");
}

void TovrinParticle::Click_s() { PlayAny(clickSound, "clickSound", true); }
void TovrinParticle::Part_s() { PlayAny(particleSounds, "particleSounds", false); }
void TovrinParticle::Celebration_s() { PlayAny(celebrationSounds, "celebrationSounds", false); }

void TovrinParticle::StopSound() {
  if (eng::AudioSource* player = Controller.get()) {
    player->stop();
    player->clip = nullptr;
  }
}
