#pragma once
#include "engine/core/engine.h"
#include "engine/core/run_options.h"

namespace eng {

// Registers "AudioSource", opens the output (the sound device for windowed runs, the silent
// loopback device for headless or muted ones), adds the system that mixes each frame and
// offers it as the AudioSystem service. The listener volume starts at 1 and unpaused.
void InstallAudio(Engine& engine, const RunOptions& options);

}  // namespace eng
