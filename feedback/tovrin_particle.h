#pragma once
// A scene's ready-made celebration, hit and tool effects and its own one-shot player. Nothing
// calls it in code: buttons and animation events of the scene reach every operation by name.
// Its clips play on its own source, so the sound registry's mute does not silence them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/particle_system.h"

class TovrinParticle : public eng::Component {
 public:
  using Effect = eng::Ref<eng::ParticleSystem>;

  // The first registry created; a later one leaves it as it is (and reads null once the
  // first is gone, so a dangling registry is never reached).
  static TovrinParticle* Instance() { return instance_.get(); }

  std::vector<eng::AudioClipRef> clickSound;
  std::vector<eng::AudioClipRef> particleSounds;
  std::vector<eng::AudioClipRef> celebrationSounds;
  eng::AudioClipRef TelePhone, printer;
  eng::AudioClipRef light_on, light_off, vo_blowr, vo_boom, vo_dust_remover, vo_paintbrush, vo_shower,
      vo_spider_boom, vo_spounge, vo_viper, vo_pluck_leaves, vo_put_strawberry;
  Effect superb_partticle, gud_1, gud_2, hit, magic_wall, part_thread, Star_1, Star_2, complete,
      fire_cracker_boom_Long, fire_cracker_boom, hit_boom, vfx_thin_star, vfx_thick_star, End_Particle;

  void Awake() override;
  void Start() override;

  void P_Star_1() { Play(Star_1, "Star_1"); }
  void P_Star_2() { Play(Star_2, "Star_2"); }
  void superb_part() { Play(superb_partticle, "superb_partticle"); }
  void P_Hit() { Play(hit, "hit"); }
  void P_End_Particle() { Play(End_Particle, "End_Particle"); }
  void P_Gud_1() { Play(gud_1, "gud_1"); }
  void P_Gud_2() { Play(gud_2, "gud_2"); }
  void P_Magic_Wall() { Play(magic_wall, "magic_wall"); }
  void P_Third() { Play(part_thread, "part_thread"); }
  void P_Complete() { Play(complete, "complete"); }
  void P_Fire_Cracker_Boom_Long() { Play(fire_cracker_boom_Long, "fire_cracker_boom_Long"); }
  void P_Fire_Cracker_Boom() { Play(fire_cracker_boom, "fire_cracker_boom"); }
  void P_V_FX_Thin_Star() { Play(vfx_thin_star, "vfx_thin_star"); }
  void P_V_FX_Thick_Star() { Play(vfx_thick_star, "vfx_thick_star"); }

  void b_light_on() { PlayClip(light_on, "light_on"); }
  void b_light_off() { PlayClip(light_off, "light_off"); }
  void v_o_blower() { PlayClip(vo_blowr, "vo_blowr"); }
  void v_o_boom() { PlayClip(vo_boom, "vo_boom"); }
  void v_o_dust_remover() { PlayClip(vo_dust_remover, "vo_dust_remover"); }
  void v_o_dust_paint_brush() { PlayClip(vo_paintbrush, "vo_paintbrush"); }
  void v_o_shower() { PlayClip(vo_shower, "vo_shower"); }
  void v_o_spider() { PlayClip(vo_spider_boom, "vo_spider_boom"); }
  void v_o_spounge() { PlayClip(vo_spounge, "vo_spounge"); }
  void v_o_viper() { PlayClip(vo_viper, "vo_viper"); }
  void v_o_pluck_leaves() { PlayClip(vo_pluck_leaves, "vo_pluck_leaves"); }
  void v_o_put_strawberry() { PlayClip(vo_put_strawberry, "vo_put_strawberry"); }

  void P_Random();
  void P_Hit_Place();
  void P_Hit_Boom();
  void P_Hit_Boom_S();
  void Click_s();
  void Part_s();
  void Celebration_s();
  void StopSound();

  eng::AudioSource* controller() const { return Controller.get(); }
  eng::Vec3 lastTouch() const { return pos; }

  template <class B>
  static void Reflect(B& b);

 private:
  static inline eng::Ref<TovrinParticle> instance_;
  eng::Ref<eng::AudioSource> Controller;
  eng::Vec3 pos;
  uint64_t draws_ = 0;

  // A uniform pick from [0, count) out of the registry's own stream: a sparkle or a cheer never
  // shifts the game's draws, so a seed and an input script still replay the same visit.
  int Pick(int count);

  static void Play(Effect& effect, const char* field);
  void PlayClip(const eng::AudioClipRef& clip, const char* field);
  void PlayAny(const std::vector<eng::AudioClipRef>& clips, const char* field, bool logName);
  // Moves the effect to the touch point on the game's plane (z = 0).
  void PlaceAtTouch(Effect& effect, const char* field);
};

#include "feedback/tovrin_particle_reflect.h"
