#include "engine/platform/runner.h"

#include <malloc.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's answers on the data it is still fetching (tools/web/page/page.js).
EM_JS(int, PageAssetArriving, (const char* path),
      { return Module.assetArriving && Module.assetArriving(UTF8ToString(path)) ? 1 : 0; });
EM_JS(int, PageAssetsArriving, (), { return Module.assetsArriving && Module.assetsArriving() ? 1 : 0; });
#endif

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "engine/core/scene_writer.h"
#include "engine/core/settings.h"
#include "engine/platform/frame_stats.h"
#include "engine/platform/input_script.h"
#include "engine/platform/modules.h"
#include "engine/render/render_device.h"

namespace eng {

namespace {
// Seconds of simulated time: a plain number from 0 up. NaN and infinities are refused here,
// since every comparison with them is false and a run would never stop or never start.
const CLI::Validator kSeconds(
    [](std::string& v) -> std::string {
      char* end = nullptr;
      double d = std::strtod(v.c_str(), &end);
      // strtod stops at the first character it cannot use, so "5s" leaves end at 's' and is
      // refused. Empty text leaves end at the closing zero and needs its own test.
      if (v.empty() || *end || !std::isfinite(d) || d < 0 || d > 1e9)
        return "needs a number of seconds from 0 to 1e9, got \"" + v + "\"";
      return "";
    },
    "");

// Digits only: no sign (an unsigned seed would wrap "-1"), no fraction, no exponent.
CLI::Validator WholeNumber(unsigned long long least, unsigned long long most) {
  return CLI::Validator(
      [least, most](std::string& v) -> std::string {
        std::string range = "from " + std::to_string(least) + " to " + std::to_string(most);
        // The largest 64-bit number, 18446744073709551615, has 20 digits, so longer text cannot
        // fit. Signs and spaces must be caught here because strtoull would accept them.
        if (v.empty() || v.size() > 20 || v.find_first_not_of("0123456789") != std::string::npos)
          return "needs a whole number " + range + ", got \"" + v + "\"";
        // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
        // refuse a good number.
        errno = 0;
        unsigned long long n = std::strtoull(v.c_str(), nullptr, 10);
        if (errno == ERANGE || n < least || n > most)
          return "needs a whole number " + range + ", got \"" + v + "\"";
        return "";
      },
      "");
}

struct Flags {
  CLI::App app{"A touch game for small children: a shopper visits the sections of a supermarket.",
               "supermarket"};
  CLI::Option* seed = nullptr;
  CLI::Option* screenshot = nullptr;
  CLI::Option* dump = nullptr;
  CLI::Option* at = nullptr;
  // Values as parsed, one list per option; pair() joins files and times afterwards.
  std::vector<std::string> screenshots, dumps;
  std::vector<double> ats;

  explicit Flags(RunOptions& o) {
    app.set_help_flag("-h,--help", "print this text and exit");
    app.add_flag("-V,--version", o.version, "print the version and exit");
    app.add_flag("--headless", o.headless,
                 "no window and no sound device; fixed 1/60 s frames, as fast as possible");
    seed = app.add_option("--seed", o.seed, "seed of the game's random numbers (headless default 0)")
               ->check(WholeNumber(0, std::numeric_limits<unsigned long long>::max()))
               ->type_name("N");
    app.add_option("--seconds", o.seconds, "stop after S simulated seconds")->check(kSeconds)->type_name("S");
    app.add_option("--scene", o.scene, "start in this scene of the build list (default: index 0)")
        ->type_name("NAME|INDEX");
    app.add_option("--input", o.inputFile,
                   "timed script of pointer events (T down|move|up|tap X Y, T tap PATH, T key escape)")
        ->type_name("FILE");
    screenshot = app.add_option("--screenshot", screenshots,
                                "write a PNG of the screen (at the time given by --at, or at the end)")
                     ->type_name("FILE");
    dump = app.add_option("--dump", dumps,
                          "write every live object as JSON (at the time given by --at, or at the end)")
               ->type_name("FILE");
    at = app.add_option("--at", ats, "simulated time for the --screenshot or --dump just before it")
             ->check(kSeconds)
             ->type_name("S");
    for (CLI::Option* list : {screenshot, dump, at})
      list->expected(1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    // A value given twice is refused with our own words after the parse (CLI11's own message
    // speaks of argument counts); keeping the last lets the parse get that far.
    for (CLI::Option* opt : app.get_options())
      if (opt->get_type_size() == 1 && opt != screenshot && opt != dump && opt != at)
        opt->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--data-dir", o.dataDir, "where preferences and caches live")->type_name("DIR");
    app.add_option("--settings", o.settingsFile, "settings that override the game's settings.json")
        ->type_name("FILE");
    app.add_option("--width", o.width, "window width, 64 to 16384 (default 1280)")
        ->check(WholeNumber(64, 16384))
        ->type_name("W");
    app.add_option("--height", o.height, "window height, 64 to 16384 (default 720)")
        ->check(WholeNumber(64, 16384))
        ->type_name("H");
    app.add_flag("--fullscreen", o.fullscreen, "start in fullscreen");
    app.add_flag("--mute", o.mute, "no sound device");
    app.add_option(
           "--fixed-rate", o.fixedRate,
           "in a window, step the game exactly 1/HZ s a frame, whatever the frame took, so a recorded "
           "--input replays as it was recorded")
        ->check(WholeNumber(1, 1000))
        ->type_name("HZ");
    app.add_option("--frame-stats", o.frameStatsFile,
                   "write each frame's CPU and wall milliseconds to FILE at exit")
        ->type_name("FILE");
  }

  // --at belongs to the --screenshot or --dump just before it, so the order on the command
  // line matters; CLI11 keeps it.
  bool pair(RunOptions& o, std::string& error) {
    // One position per list, moved on as its option turns up. "--screenshot a.png --at 2 --dump
    // b.json" gives a.png the time 2 and leaves b.json at -1, which means the end of the run.
    size_t s = 0, d = 0, a = 0;
    TimedFile* last = nullptr;
    o.screenshots.clear();
    o.dumps.clear();
    // Filled in order first, so the pointers below stay valid.
    o.screenshots.reserve(screenshots.size());
    o.dumps.reserve(dumps.size());
    for (CLI::Option* opt : app.parse_order()) {
      if (opt == screenshot) {
        o.screenshots.push_back({screenshots.at(s++), -1});
        last = &o.screenshots.back();
      } else if (opt == dump) {
        o.dumps.push_back({dumps.at(d++), -1});
        last = &o.dumps.back();
      } else if (opt == at) {
        // The comma expression sets the message and then returns false.
        if (!last) return error = "--at must follow --screenshot or --dump", false;
        last->at = ats.at(a++);
        // A file takes one time: a second --at straight after the first finds no file and is an
        // error.
        last = nullptr;
      }
    }
    return true;
  }
};
}  // namespace

namespace {
// An output the run cannot write is refused before the run, not found out at its end: the
// folder must exist and take new files. (A write can still fail later, e.g. a full disk.)
bool WritableOutputs(const RunOptions& o, std::string& error) {
  auto check = [&](const char* flag, const std::string& file) {
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
      error = std::string(flag) + ": cannot write " + file + ": no folder " + folder.string();
      return false;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
      error = std::string(flag) + ": cannot write " + file + ": the folder " + folder.string() +
              " is not writable";
      return false;
    }
    return true;
  };
  for (const TimedFile& s : o.screenshots)
    if (!check("--screenshot", s.file)) return false;
  for (const TimedFile& d : o.dumps)
    if (!check("--dump", d.file)) return false;
  return o.frameStatsFile.empty() || check("--frame-stats", o.frameStatsFile);
}
}  // namespace

std::string Usage() {
  // The options must be bound to something, but nothing is parsed into it here.
  RunOptions unused;
  Flags flags(unused);
  return flags.app.help();
}

bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& o, std::string& error) {
  Flags flags(o);
  try {
    flags.app.parse(std::vector<std::string>(args.rbegin(), args.rend()));  // CLI11 takes them last first
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return false;
  }
  for (const CLI::Option* opt : flags.app.get_options())
    if (opt->get_type_size() == 1 && opt->count() > 1 && opt != flags.screenshot && opt != flags.dump &&
        opt != flags.at) {
      std::string values;
      for (const std::string& v : opt->results()) values += (values.empty() ? "" : ", ") + v;
      error = opt->get_name() + " is given " + std::to_string(opt->count()) + " times (" + values +
              "): give it once";
      return false;
    }
  o.seedGiven = flags.seed->count() > 0;
  return flags.pair(o, error) && WritableOutputs(o, error);
}

namespace {
// Empty text starts scene 0, text that is a number throughout is an index, and anything else is
// looked up by name. "3" is an index, but "3rd" stops strtol at 'r' and is a name. A name made of
// digits alone is therefore always read as an index.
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

bool WriteDump(Engine& engine, const std::string& file) {
  std::string text = DumpWorld(engine).dump(1);
  if (Paths::WriteFileAtomic(file, text)) return true;
  Log::Error("Cannot write dump " + file);
  return false;
}
}  // namespace

namespace {
// One run of the game between frames: its flags, input script, engine and modules.
struct Run {
  RunOptions opts;
  InputScript script;
  Engine engine;
  Platform* platform = nullptr;
  FrameStats stats;
  bool written = true;    // every screenshot and dump asked for was written
  bool loadHeld = false;  // a scene load waited for arriving files
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();

  Run(RunOptions o, InputScript s) : opts(std::move(o)), script(std::move(s)), stats(opts.frameStatsFile) {}
  ~Run() { ShutdownModules(engine, platform); }

  // One frame; false when the run is over (quit, a closed window or --seconds).
  bool frame() {
    if (engine.quitRequested()) return false;
    // A scene load that waits for asset files still arriving (a page's later data): time
    // stands still, so the run goes on exactly as if they had been there.
    if (engine.scenes().hasPendingLoad()) {
      if (Paths::AnyArriving()) {
        loadHeld = true;
        engine.input().beginFrame();  // a tap while it waits is not kept for the next scene
        if (platform && !opts.headless && !PumpPlatform(*platform, engine)) return false;
        last = std::chrono::steady_clock::now();
        return true;
      }
      // Where the step that asked would have carried it out; any other load goes as before.
      if (loadHeld) engine.scenes().applyPendingLoad();
    }
    loadHeld = false;
    stats.frameStart();
    engine.input().beginFrame();
    const float headlessDt = 1.0f / 60.0f;
    float dt = headlessDt;
    if (platform && !opts.headless) {
      if (!PumpPlatform(*platform, engine)) return false;
      auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
      if (dt > 0.1f) dt = 0.1f;  // a stall (a dragged window) must not jump the game ahead
      if (dt <= 0) dt = 1e-4f;
      if (opts.fixedRate > 0) dt = 1.0f / static_cast<float>(opts.fixedRate);
    }
    script.feed(engine, engine.time().time + dt);
    if (PlatformPaused(platform)) {
#ifndef __EMSCRIPTEN__
      std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the browser calls less often itself
#endif
      return true;
    }
    engine.step(dt);
    double t = engine.time().time;
    bool wantShot = false;
    for (auto& s : opts.screenshots) wantShot |= s.at >= 0 && s.at <= t + kTimeEpsilon;
    bool shown = platform && !opts.headless;
    if (platform && (shown || wantShot)) RenderPlatform(*platform, engine);
    stats.frameEnd(shown);
    for (auto it = opts.screenshots.begin(); it != opts.screenshots.end();)
      if (it->at >= 0 && it->at <= t + kTimeEpsilon) {
        written &= SaveScreenshot(platform, engine, it->file);
        it = opts.screenshots.erase(it);
      } else {
        ++it;
      }
    for (auto it = opts.dumps.begin(); it != opts.dumps.end();)
      if (it->at >= 0 && it->at <= t + kTimeEpsilon) {
        written &= WriteDump(engine, it->file);
        it = opts.dumps.erase(it);
      } else {
        ++it;
      }
    return !(opts.seconds >= 0 && t + kTimeEpsilon >= opts.seconds);
  }

  // What is left to write at the end: screenshots and dumps without a time, the frame costs.
  // False when a screenshot, dump or the frame costs that were asked for are missing.
  bool finish() {
    if (!opts.screenshots.empty() && platform) RenderPlatform(*platform, engine);
    for (auto& s : opts.screenshots) written &= SaveScreenshot(platform, engine, s.file);
    for (auto& d : opts.dumps) written &= WriteDump(engine, d.file);
    std::fflush(stdout);
    written &= stats.write();
    return written;
  }
};

#ifdef __EMSCRIPTEN__
bool g_dataWritten = false;

// The browser's frame. A headless run still goes as fast as it can: frames for up to 12 ms,
// then the page gets its turn. The data folder is saved to the browser's storage (IndexedDB)
// after each frame that wrote a file in it (the page's JS merges saves that overlap).
void PageFrame(void* arg) {
  auto* run = static_cast<Run*>(arg);
  auto start = std::chrono::steady_clock::now();
  bool more = true;
  do more = run->frame();
  while (more && run->opts.headless &&
         std::chrono::steady_clock::now() - start < std::chrono::milliseconds(12));
  if (g_dataWritten) {
    g_dataWritten = false;
    EM_ASM(if (Module.saveDataFolder) Module.saveDataFolder(););
  }
  if (more) return;
  run->finish();
  emscripten_cancel_main_loop();
  delete run;
  EM_ASM(if (Module.saveDataFolder) Module.saveDataFolder(); if (Module.onGameEnd) Module.onGameEnd(););
}
#endif
}  // namespace

bool StartEngine(Engine& engine, const RunOptions& opts,
                 const std::function<void(TypeRegistry&)>& registerGameTypes, Platform*& platform) {
#ifdef __GLIBC__
  // Pictures are megabytes each and come and go with what is on screen. glibc's sliding threshold
  // would soon put them in the heap, where a freed one leaves a hole the heap keeps; below a
  // fixed threshold each is its own mapping, handed back to the system when it is freed. Here
  // rather than in main, so the benches and soaks that start the game in-process measure the same.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  Random::Seed(opts.seed);
  platform = InstallModules(engine, opts);
  registerGameTypes(engine.types());
  return engine.scenes().loadBuildList(Paths::SourceAssets() + "/scenes/build.json");
}

int RunMain(int argc, char** argv, const std::function<void(TypeRegistry&)>& registerGameTypes) {
  std::vector<std::string> args(argv + 1, argv + argc);
  RunOptions opts;
  std::string error;
  for (auto& a : args)
    if (a == "--help" || a == "-h") {
      std::cout << Usage();
      return 0;
    }
  // A mistake gets its message and one line that points to the list, not the whole list.
  const char* hint = "Try 'supermarket --help' for the list of flags.\n";
  if (!ParseRunOptions(args, opts, error)) {
    std::cerr << "supermarket: " << error << "\n" << hint;
    return 2;
  }
  if (opts.version) {
    std::cout << "supermarket " << SUPERMARKET_VERSION << "\n";
    return 0;
  }
  InputScript script;
  if (!opts.inputFile.empty() && !script.load(opts.inputFile, error)) {
    std::cerr << "supermarket: " << error << "\n";
    return 2;
  }
  if (!opts.dataDir.empty()) Paths::SetDataFolder(opts.dataDir);
  if (Paths::SourceAssets().empty()) {
    std::cerr << "supermarket: cannot find the game's data (a folder with settings.json); looked in\n"
              << Paths::AssetSearchReport() << "Set SUPERMARKET_ASSETS to the folder.\n";
    return 2;
  }
  std::string overlay = opts.settingsFile;
  if (overlay.empty())
    if (const char* s = std::getenv("SUPERMARKET_SETTINGS")) overlay = s;
  Settings::Load(Paths::SourceAssets() + "/settings.json", overlay);
  if (!opts.headless && !opts.fullscreen && Preferences::GetInt(kFullscreenAtStartPreference) == 1) {
    opts.fullscreen = true;
    Log::Info("Window: fullscreen at start, as the preferences ask");
  }

  if (!opts.seedGiven && !opts.headless)
    opts.seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());

#ifdef __EMSCRIPTEN__
  // The page brings most of the data in after the first frame (tools/web/page/page.js).
  Paths::SetArrivingFiles([](const std::string& path) { return PageAssetArriving(path.c_str()) != 0; },
                          [] { return PageAssetsArriving() != 0; });
#endif
  // On the web the browser calls each frame, after RunMain has returned: the run lives on the heap.
  auto run = std::make_unique<Run>(opts, std::move(script));
  if (!StartEngine(run->engine, run->opts, registerGameTypes, run->platform)) return 2;
  if (!run->opts.headless && RenderDevice::NoDisplay()) {
    std::cerr << "supermarket: no display to open the window on (DISPLAY and WAYLAND_DISPLAY name none);"
                 " play with --headless, or under a virtual display: xvfb-run -s '-screen 0 1280x720x24'"
                 " supermarket\n";
    return 1;
  }
  if (!StartScene(run->engine, run->opts.scene, error)) {
    std::cerr << "supermarket: " << error << "\n";
    return 2;
  }
#ifdef __EMSCRIPTEN__
  Paths::SetWriteListener([] { g_dataWritten = true; });
  emscripten_set_main_loop_arg(PageFrame, run.release(), 0, false);
  return 0;
#else
  while (run->frame()) {
  }
  // The run played, but a picture, dump or the frame costs asked for are missing: a script must notice.
  return run->finish() ? 0 : 1;
#endif
}

}  // namespace eng
