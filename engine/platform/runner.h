#pragma once
// The executable's main loop: flags, modules, the first scene, then frames until quit or
// --seconds. Headless runs use a fixed 1/60 s frame and never sleep, so the same seed and
// input script print the same log byte for byte.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/run_options.h"

namespace eng {

// A window opens fullscreen when --fullscreen is given or this preference holds 1 (a player's
// choice the game's own options remember).
constexpr const char* kFullscreenAtStartPreference = "fullscreen";

// Exit codes: 0 done, 2 bad flags, input script or scene.
int RunMain(int argc, char** argv, const std::function<void(TypeRegistry&)>& registerGameTypes);

// Parses the flags; false with a message in `error` for unknown or malformed ones.
bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& out, std::string& error);
std::string Usage();

class Engine;
class Platform;
// The engine as the executable starts it, up to its first scene: the seed, the modules, the
// game's types, the scene list. Tests and benchmarks start the game through this too. False
// when the scene list does not load; `platform` is set either way and is shut down by the caller.
bool StartEngine(Engine& engine, const RunOptions& opts,
                 const std::function<void(TypeRegistry&)>& registerGameTypes, Platform*& platform);

}  // namespace eng
