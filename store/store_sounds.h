#pragma once
// The store's sounds go through the live sound registry; a store scene started without one
// (some tests) stays silent instead of failing.
#include "feedback/audio_manager.h"

inline void Sfx(const char* name) {
  if (AudioManager* a = AudioManager::instance.get()) a->Play(name);
}

inline void StopSfx(const char* name) {
  if (AudioManager* a = AudioManager::instance.get()) a->Stop(name);
}

inline void Voice(int index) {
  if (AudioManager* a = AudioManager::instance.get()) a->PlayVoice(index);
}
