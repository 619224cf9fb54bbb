/*
 * Hands the scene's clip to the sound registry at start; without a registry or a clip, nothing
 * changes.
 */
#include "feedback/scene_music.h"

#include "engine/core/log.h"
#include "feedback/audio_manager.h"

void SceneMusic::Start() {
  AudioManager* am = AudioManager::instance.get();
  if (!am) {
    eng::Log::Info("No sound registry: the scene's music is not played");
    return;
  }
  if (clip) am->ChangeMusic(clip);
}
