#pragma once
// Installs every engine module into an engine, and the window (or offscreen surface) that
// shows it. The runner and tests that want the whole engine use this.
#include "engine/core/run_options.h"

namespace eng {

class Engine;
class Platform;

// Returns the platform (window or offscreen renderer), or null when none could be made.
Platform* InstallModules(Engine& engine, const RunOptions& options);
void ShutdownModules(Engine& engine, Platform* platform);
// False when the user closed the window.
bool PumpPlatform(Platform& platform, Engine& engine);
bool PlatformPaused(Platform* platform);
// Hands one SDL event to the platform's window as pumping would (tests of window events).
bool FeedPlatformEvent(Platform& platform, Engine& engine, const void* sdlEvent);
void RenderPlatform(Platform& platform, Engine& engine);
bool SaveScreenshot(Platform* platform, Engine& engine, const std::string& file);

}  // namespace eng
