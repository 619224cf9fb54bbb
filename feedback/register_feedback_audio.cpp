/*
 * Ties the component type to its name in the caller's registry.
 */
#include "feedback/register_feedback_audio.h"

#include "feedback/audio_manager.h"

void RegisterFeedbackAudio(eng::TypeRegistry& types) { types.add<AudioManager>("AudioManager"); }
