#include "engine/platform/runner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/scene_writer.h"
#include "engine/core/settings.h"
#include "engine/platform/input_script.h"
#include "engine/platform/modules.h"

namespace eng {

std::string Usage() {
  return "usage: supermarket [options]\n"
         "  --headless            no window and no sound device; fixed 1/60 s frames, as fast as possible\n"
         "  --seed N              seed of the game's random numbers (headless default 0)\n"
         "  --seconds S           stop after S simulated seconds\n"
         "  --scene NAME|INDEX    start in this scene of the build list (default: index 0)\n"
         "  --input FILE          timed script of pointer events (T down|move|up|tap X Y, T tap PATH, T key escape)\n"
         "  --screenshot FILE     write a PNG of the screen (at the time given by --at, or at the end)\n"
         "  --dump FILE           write every live object as JSON (at the time given by --at, or at the end)\n"
         "  --at S                simulated time for the --screenshot or --dump just before it\n"
         "  --data-dir DIR        where preferences and caches live\n"
         "  --settings FILE       settings that override assets/settings.json\n"
         "  --width W --height H  window size (default 1280x720)\n"
         "  --fullscreen          start in fullscreen\n"
         "  --mute                no sound device\n";
}

bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& o, std::string& error) {
  TimedFile* last = nullptr;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    auto number = [&](double& out) {
      std::string v;
      if (!value(v)) return false;
      char* end = nullptr;
      out = std::strtod(v.c_str(), &end);
      if (v.empty() || *end) {
        error = a + " needs a number, got \"" + v + "\"";
        return false;
      }
      return true;
    };
    std::string v;
    double d = 0;
    if (a == "--headless") o.headless = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--mute") o.mute = true;
    else if (a == "--seed") {
      if (!value(v)) return false;
      char* end = nullptr;
      o.seed = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || *end) return error = "--seed needs a whole number", false;
      o.seedGiven = true;
    } else if (a == "--seconds") {
      if (!number(o.seconds)) return false;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--input") {
      if (!value(o.inputFile)) return false;
    } else if (a == "--screenshot" || a == "--dump") {
      if (!value(v)) return false;
      auto& list = a == "--dump" ? o.dumps : o.screenshots;
      list.push_back({v, -1});
      last = &list.back();
    } else if (a == "--at") {
      if (!number(d)) return false;
      if (!last) return error = "--at must follow --screenshot or --dump", false;
      last->at = d;
      last = nullptr;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--settings") {
      if (!value(o.settingsFile)) return false;
    } else if (a == "--width" || a == "--height") {
      if (!number(d)) return false;
      (a == "--width" ? o.width : o.height) = static_cast<int>(d);
    } else {
      error = "unknown option \"" + a + "\"";
      return false;
    }
  }
  return true;
}

namespace {
bool StartScene(Engine& engine, const std::string& scene, std::string& error) {
  if (scene.empty()) return engine.scenes().loadSceneNow(0, &error);
  char* end = nullptr;
  long index = std::strtol(scene.c_str(), &end, 10);
  if (*end == 0) return engine.scenes().loadSceneNow(static_cast<int>(index), &error);
  const auto& list = engine.scenes().buildList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == scene) return engine.scenes().loadSceneNow(static_cast<int>(i), &error);
  error = "no scene named \"" + scene + "\" in the build list";
  return false;
}

void WriteDump(Engine& engine, const std::string& file) {
  std::string text = DumpWorld(engine).dump(1);
  if (!Paths::WriteFileAtomic(file, text)) Log::Error("Cannot write dump " + file);
}
}  // namespace

int RunMain(int argc, char** argv, const std::function<void(TypeRegistry&)>& registerGameTypes) {
  std::vector<std::string> args(argv + 1, argv + argc);
  RunOptions opts;
  std::string error;
  for (auto& a : args)
    if (a == "--help" || a == "-h") {
      std::cout << Usage();
      return 0;
    }
  if (!ParseRunOptions(args, opts, error)) {
    std::cerr << "supermarket: " << error << "\n" << Usage();
    return 2;
  }
  InputScript script;
  if (!opts.inputFile.empty() && !script.load(opts.inputFile, error)) {
    std::cerr << "supermarket: " << error << "\n" << Usage();
    return 2;
  }
  if (!opts.dataDir.empty()) Paths::SetDataFolder(opts.dataDir);
  // Another content folder (scenes, art, settings) without rebuilding, e.g. for fixtures.
  if (const char* a = std::getenv("SUPERMARKET_ASSETS"); a && *a) Paths::SetAssetFolders(a, Paths::GeneratedAssets());
  std::string overlay = opts.settingsFile;
  if (overlay.empty())
    if (const char* s = std::getenv("SUPERMARKET_SETTINGS")) overlay = s;
  Settings::Load(Paths::SourceAssets() + "/settings.json", overlay);

  if (!opts.seedGiven && !opts.headless)
    opts.seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::Seed(opts.seed);

  Engine engine;
  Platform* platform = InstallModules(engine, opts);
  struct Shutdown {
    Engine& e;
    Platform*& p;
    ~Shutdown() { ShutdownModules(e, p); }
  } shutdown{engine, platform};
  registerGameTypes(engine.types());
  if (!engine.scenes().loadBuildList(Paths::SourceAssets() + "/scenes/build.json")) return 2;
  if (!StartScene(engine, opts.scene, error)) {
    std::cerr << "supermarket: " << error << "\n";
    return 2;
  }

  const float headlessDt = 1.0f / 60.0f;
  auto last = std::chrono::steady_clock::now();
  while (!engine.quitRequested()) {
    engine.input().beginFrame();
    float dt = headlessDt;
    if (platform && !opts.headless) {
      if (!PumpPlatform(*platform, engine)) break;
      auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
      if (dt > 0.1f) dt = 0.1f;  // a stall (a dragged window) must not jump the game ahead
      if (dt <= 0) dt = 1e-4f;
    }
    script.feed(engine, engine.time().time + dt);
    if (PlatformPaused(platform)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    engine.step(dt);
    double t = engine.time().time;
    bool wantShot = false;
    for (auto& s : opts.screenshots) wantShot |= s.at >= 0 && s.at <= t + kTimeEpsilon;
    if (platform && (!opts.headless || wantShot)) RenderPlatform(*platform, engine);
    for (auto it = opts.screenshots.begin(); it != opts.screenshots.end();)
      if (it->at >= 0 && it->at <= t + kTimeEpsilon) {
        SaveScreenshot(platform, engine, it->file);
        it = opts.screenshots.erase(it);
      } else {
        ++it;
      }
    for (auto it = opts.dumps.begin(); it != opts.dumps.end();)
      if (it->at >= 0 && it->at <= t + kTimeEpsilon) {
        WriteDump(engine, it->file);
        it = opts.dumps.erase(it);
      } else {
        ++it;
      }
    if (opts.seconds >= 0 && t + kTimeEpsilon >= opts.seconds) break;
  }
  if (!opts.screenshots.empty() && platform) RenderPlatform(*platform, engine);
  for (auto& s : opts.screenshots) SaveScreenshot(platform, engine, s.file);
  for (auto& d : opts.dumps) WriteDump(engine, d.file);
  std::fflush(stdout);
  return 0;
}

}  // namespace eng
