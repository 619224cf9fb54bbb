#include "ads/mediation/audio_pause.h"

#include "engine/audio/audio_system.h"

namespace mediation {

void PauseGameAudio(bool paused) {
  // The audio system keeps the reasons apart: this resumes only what an ad held.
  if (eng::AudioSystem* audio = eng::AudioSystem::Current())
    audio->setPaused(eng::AudioSystem::FullScreenAd, paused);
}

}  // namespace mediation
