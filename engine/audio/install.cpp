#include "engine/audio/install.h"

#include <memory>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"

namespace eng {

void InstallAudio(Engine& engine, const RunOptions& options) {
  engine.types().add<AudioSource>("AudioSource");
  AudioOptions ao;
  ao.realDevice = !options.headless && !options.mute;
  ao.openInBackground = !options.headless;  // headless runs mix from their first frame, in step
  auto system = std::make_unique<AudioSystem>(ao);
  engine.setService<AudioSystem>(system.get());
  engine.addSystem(std::move(system), 100);  // after tweens, so a fade's new volume is heard this frame
  AudioListener::setVolume(1);
  AudioListener::setPaused(false);
}

}  // namespace eng
