#pragma once
// A player of one clip on a scene object. Sources are not positional: every source is heard
// at full width, as a touch game's sounds are.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  AudioClipRef clip;
  float volume = 1;  // 0 to 1
  // A listener's own level on top of `volume` (a volume choice of the player's): tweens and
  // scenes set `volume`, so a fade never undoes the choice. 0 to 1.
  float gain = 1;
  float pitch = 1;  // playback speed; 2 plays an octave up in half the time
  bool loop = false;
  bool playOnAwake = true;  // starts each time the source is enabled
  bool mute = false;
  // When set, the global listener volume does not scale this source.
  bool ignoreListenerVolume = false;

  // Starts the clip from the beginning, restarting it if it was already playing.
  void play();
  void stop();
  // True from play() until the clip ends (never for a looping clip) or stop().
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("clip", &AudioSource::clip);
    b.field("volume", &AudioSource::volume);
    b.field("gain", &AudioSource::gain);
    b.field("pitch", &AudioSource::pitch);
    b.field("loop", &AudioSource::loop);
    b.field("playOnAwake", &AudioSource::playOnAwake);
    b.field("mute", &AudioSource::mute);
    b.field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume);
    b.method("Play", &AudioSource::play);
    b.method("Stop", &AudioSource::stop);
  }

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;  // set while this source holds an OpenAL source
  unsigned alSource_ = 0;
  const AudioClip* attached_ = nullptr;
  void release();
};

}  // namespace eng
