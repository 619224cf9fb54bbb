#include "ads/mediation/audio_pause.h"

#include "engine/core/log.h"

namespace mediation {

// The hook where a full-screen ad stops and restarts the game's sound. It only notes the
// change until the engine's audio offers a pause of everything.
void PauseGameAudio(bool paused) {
  eng::Log::Info(paused ? "Ads: game sound paused" : "Ads: game sound resumed");
}

}  // namespace mediation
