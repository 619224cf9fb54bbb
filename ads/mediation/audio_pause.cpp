#include "ads/mediation/audio_pause.h"

#include "engine/audio/audio_system.h"

namespace mediation {
namespace {
bool g_pausedByAd = false;  // resume only what an ad paused, not a pause someone else made
}

void PauseGameAudio(bool paused) {
  eng::AudioSystem* audio = eng::AudioSystem::Current();
  if (!audio) return;
  if (paused && !audio->paused()) {
    audio->pauseAll();
    g_pausedByAd = true;
  } else if (!paused && g_pausedByAd) {
    g_pausedByAd = false;
    audio->resumeAll();
  }
}

}  // namespace mediation
