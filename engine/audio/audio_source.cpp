/*
 * Forwards playback calls to the audio system serving the source; play falls back on the running
 * engine's system when none does yet.
 */
#include "engine/audio/audio_source.h"

#include <AL/al.h>

#include "engine/audio/audio_system.h"

namespace eng {

AudioSource::~AudioSource() { release(); }

// forget clears system_, so the destructor's call after OnDestroy finds nothing left to do.
void AudioSource::release() {
  if (system_) system_->forget(*this);
}

void AudioSource::play() {
  AudioSystem* sys = system_ ? system_ : AudioSystem::Current();
  if (!sys || !clip) {
    stop();
    return;
  }
  sys->startSource(*this);
}

void AudioSource::stop() {
  if (system_)
    system_->stopSource(*this);
  else if (alSource_)
    alSourceStop(alSource_);
}

bool AudioSource::isPlaying() const {
  // A start waiting for the device to open already counts as playing.
  if (system_ && system_->startPending(*this)) return true;
  if (!alSource_) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(alSource_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

float AudioSource::time() const { return system_ ? system_->sourceTime(*this) : 0; }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) play();
}

void AudioSource::OnDisable() { stop(); }

void AudioSource::OnDestroy() { release(); }

}  // namespace eng
