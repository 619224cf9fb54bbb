/*
 * Adds the sound registry and the scene music under the names scenes use.
 */
#include "feedback/register_feedback_audio.h"

#include "feedback/audio_manager.h"
#include "feedback/scene_music.h"

void RegisterFeedbackAudio(eng::TypeRegistry& types) {
  types.add<AudioManager>("AudioManager");
  types.add<SceneMusic>("SceneMusic");
}
