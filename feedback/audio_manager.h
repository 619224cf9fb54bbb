#pragma once
// The game's one sound registry and player: named effects and music, the child's voice lines
// and the spoken section names, and the vibration switch. The first manager lives for the
// whole run; copies in later scenes remove themselves.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

struct Sound {
  std::string name;
  eng::AudioClipRef clip;
  float volum = 1;
  bool loop = false;
  bool playOnAwake = false;
  eng::Ref<eng::AudioSource> source;  // built at start-up, never set in a scene

  template <class B>
  static void Reflect(B& b) {
    b.field("name", &Sound::name);
    b.field("clip", &Sound::clip);
    b.field("volum", &Sound::volum);
    b.field("loop", &Sound::loop);
    b.field("playOnAwake", &Sound::playOnAwake);
    b.field("source", &Sound::source);
  }
};

class AudioManager : public eng::Component {
 public:
  std::vector<Sound> sounds;  // entry 0 is the music
  bool isSoundMute = false;
  bool canVibrate = true;
  eng::Ref<eng::AudioSource> childVoiceSource;
  std::vector<eng::AudioClipRef> childVoiceClip;
  eng::Ref<eng::AudioSource> selectionVoiceSource;
  std::vector<eng::AudioClipRef> selectionVoiceClip;
  // The live manager; reads null once it is gone.
  static inline eng::Ref<AudioManager> instance;

  void Awake() override;

  void Play(const std::string& name);
  void Stop(const std::string& name);
  void BgController(bool play);
  void KillAllSounds();
  void PlayVoice(int ind);
  void PlayCheerSound();
  void PlaySelection(int ind);
  void Vibrate();
  // Puts another tune on the music's player (entry 0): the same tune goes on unbroken, another
  // starts from its beginning if the music was playing and waits if it was switched off.
  void ChangeMusic(const eng::AudioClipRef& clip);

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("sounds", &AudioManager::sounds);
    b.field("isSoundMute", &AudioManager::isSoundMute);
    b.field("canVibrate", &AudioManager::canVibrate);
    b.field("childVoiceSource", &AudioManager::childVoiceSource);
    b.field("childVoiceClip", &AudioManager::childVoiceClip);
    b.field("selectionVoiceSource", &AudioManager::selectionVoiceSource);
    b.field("selectionVoiceClip", &AudioManager::selectionVoiceClip);
    b.method("Play", &AudioManager::Play);
    b.method("Stop", &AudioManager::Stop);
    b.method("BgController", &AudioManager::BgController);
    b.method("KillAllSounds", &AudioManager::KillAllSounds);
    b.method("PlayVoice", &AudioManager::PlayVoice);
    b.method("PlayCheerSound", &AudioManager::PlayCheerSound);
    b.method("PlaySelection", &AudioManager::PlaySelection);
    b.method("Vibrate", &AudioManager::Vibrate);
  }

 private:
  Sound* find(const std::string& name);
  static void PlayOn(eng::AudioSource* source, const std::vector<eng::AudioClipRef>& clips, int ind,
                     const char* what);
};
