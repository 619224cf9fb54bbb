// The game's start, weight and smoothness beside a minimal SDL2 program (bench/reference)
// measured in the same run, so the figures hold on any machine:
//   StartToFirstFrame  launch to the first presented frame, game and reference launched in
//                      turns as processes in a window (DISPLAY must name an X server), medians
//   WindowedVisit      a whole visit in a window played from the recorded input script: peak
//                      memory (the process's high-water mark) and the longest frame after the
//                      first (wall and CPU), beside the reference's
//   SceneFrameCpu      CPU per frame (step and software drawing) on the street and at the
//                      counter, beside the reference's median frame
//   StoreLoad          loading the store scene
//   HeadlessVisit      the same visit headless: simulated seconds per wall second
// Targets: bench/README.md.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/register_game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/run_options.h"
#include "engine/core/settings.h"
#include "engine/platform/input_script.h"
#include "engine/platform/modules.h"
#include "engine/platform/runner.h"
#include "engine/render/install.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "store/selection_controller.h"

namespace {

constexpr unsigned long long kVisitSeed = 129;  // the seed the input script was recorded with
constexpr double kVisitSeconds = 175;           // the script's visit ends before this

int64_t Now(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct Stats {
  bool ok = false;
  double startMs = 0;  // launch to first presented frame
  double peakMb = 0;   // high-water mark of resident memory (VmHWM, written by the program)
  double wallSeconds = 0;
  std::vector<double> cpuMs, wallMs;
  std::string log;  // what it printed
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Runs a program to its end; reads its --frame-stats file and its peak memory.
Stats Launch(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
  Stats out;
  std::string file =
      (std::filesystem::temp_directory_path() / ("visit_bench_" + std::to_string(::getpid()) + ".txt"))
          .string();
  std::string logFile = file + ".log";
  std::filesystem::remove(file);
  args.push_back("--frame-stats");
  args.push_back(file);
  int64_t launched = Now(CLOCK_MONOTONIC);
  pid_t pid = fork();
  if (pid == 0) {
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!freopen(logFile.c_str(), "w", stdout)) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return out;
  out.wallSeconds = static_cast<double>(Now(CLOCK_MONOTONIC) - launched) / 1e9;
  {
    std::ifstream log(logFile);
    std::stringstream text;
    text << log.rdbuf();
    out.log = text.str();
    std::filesystem::remove(logFile);
  }
  std::ifstream in(file);
  std::string word;
  long long firstPresent = -1;
  if (!(in >> word >> firstPresent) || word != "first_present_ns") return out;
  out.startMs = firstPresent >= 0 ? static_cast<double>(firstPresent - launched) / 1e6 : 0;
  long hwmKb = -1;
  if (!(in >> word >> hwmKb) || word != "vm_hwm_kb") return out;
  out.peakMb = static_cast<double>(hwmKb) / 1024.0;
  double cpu, wall;
  while (in >> cpu >> wall) {
    out.cpuMs.push_back(cpu);
    out.wallMs.push_back(wall);
  }
  std::filesystem::remove(file);
  out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return out;
}

std::vector<std::string> Game(std::vector<std::string> more) {
  std::vector<std::string> a{SUPERMARKET_EXE, "--mute"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}
std::vector<std::string> Reference(int frames) { return {REFERENCE_EXE, "--frames", std::to_string(frames)}; }
const std::vector<std::string> kSoftware{"SUPERMARKET_RENDERER=software"};

bool HaveDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY")) return true;
  state.SkipWithError("needs DISPLAY (an X server such as Xvfb)");
  return false;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  for (auto _ : state) {
    std::vector<double> game, ref, gamePeak, refPeak;
    for (int i = 0; i < 7; ++i) {
      Stats r = Launch(Reference(5));
      Stats g = Launch(Game({"--seconds", "0.2"}), kSoftware);
      if (!r.ok || !g.ok || r.startMs <= 0 || g.startMs <= 0) {
        state.SkipWithError("a run failed or presented nothing");
        return;
      }
      ref.push_back(r.startMs);
      game.push_back(g.startMs);
      gamePeak.push_back(g.peakMb);
      refPeak.push_back(r.peakMb);
    }
    state.counters["game_ms"] = Median(game);
    state.counters["reference_ms"] = Median(ref);
    state.counters["ratio"] = Median(game) / Median(ref);
    // The splash's peak memory: these runs end after its first fifth of a second.
    state.counters["splash_peak_mb"] = Median(gamePeak);
    state.counters["reference_peak_mb"] = Median(refPeak);
  }
}

void BM_WindowedVisit(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  for (auto _ : state) {
    Stats r = Launch(Reference(600));
    // Fixed steps, so the recorded taps meet what they were recorded for; the window still
    // shows every frame at its own pace.
    Stats g = Launch(Game({"--fixed-rate", "60", "--scene", "3", "--seed", std::to_string(kVisitSeed),
                           "--input", VISIT_SCRIPT, "--seconds", std::to_string(kVisitSeconds)}),
                     kSoftware);
    if (!r.ok || !g.ok || g.wallMs.size() < 2) {
      state.SkipWithError("a run failed");
      return;
    }
    if (g.log.find("Counter : ") == std::string::npos) {
      state.SkipWithError("the visit never reached the counter: the input script no longer fits the seed");
      return;
    }
    auto longest = [](const std::vector<double>& v) { return *std::max_element(v.begin() + 1, v.end()); };
    state.counters["peak_mb"] = g.peakMb;
    state.counters["reference_peak_mb"] = r.peakMb;
    state.counters["peak_ratio"] = g.peakMb / r.peakMb;
    state.counters["longest_frame_ms"] = longest(g.wallMs);
    state.counters["reference_longest_frame_ms"] = longest(r.wallMs);
    // A long frame whose own CPU time is short waited for the machine (a loaded machine
    // oversleeps the 60 Hz pacing); the longest CPU frame is the game's own hitch.
    state.counters["longest_frame_cpu_ms"] = longest(g.cpuMs);
    state.counters["frames_over_33ms"] = static_cast<double>(
        std::count_if(g.wallMs.begin() + 1, g.wallMs.end(), [](double ms) { return ms > 33; }));
    state.counters["median_frame_cpu_ms"] = Median(g.cpuMs);
  }
}

// The whole game headless in this process, drawing with the software renderer offscreen.
struct HeadlessGame {
  eng::LogCapture quiet;
  eng::Engine engine;
  eng::Platform* platform = nullptr;
  bool ok = false;
  double loadMs = 0;  // the store's first load in this engine
  explicit HeadlessGame(unsigned long long seed) {
    eng::Settings::Load(eng::Paths::SourceAssets() + "/settings.json", "");
    eng::RunOptions opts;
    opts.headless = true;
    opts.mute = true;
    opts.seed = seed;
    ok = eng::StartEngine(engine, opts, RegisterGame, platform);
    auto t0 = std::chrono::steady_clock::now();
    ok = ok && engine.scenes().loadSceneNow(3);
    engine.step(1.0f / 60.0f);
    loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  ~HeadlessGame() { eng::ShutdownModules(engine, platform); }
  // CPU milliseconds of each of `n` frames: the step and the drawing.
  std::vector<double> frames(int n) {
    eng::RenderSystem* render = eng::GetRenderSystem(engine);
    SDL_Renderer* sdl = eng::GetRenderDevice(engine)->renderer();
    std::vector<double> out;
    for (int f = 0; f < n; ++f) {
      int64_t t0 = Now(CLOCK_THREAD_CPUTIME_ID);
      engine.input().beginFrame();
      engine.step(1.0f / 60.0f);
      render->renderFrame();
      SDL_RenderFlush(sdl);
      out.push_back(static_cast<double>(Now(CLOCK_THREAD_CPUTIME_ID) - t0) / 1e6);
    }
    return out;
  }
};

void BM_SceneFrameCpu(benchmark::State& state) {
  setenv("SUPERMARKET_RENDERER", "software", 1);
  for (auto _ : state) {
    double reference = 0;
    if (std::getenv("DISPLAY")) {
      Stats r = Launch(Reference(600));
      reference = r.ok ? Median(r.cpuMs) : 0;
    }
    HeadlessGame game(kVisitSeed);
    eng::InputScript script;
    std::string error;
    if (!game.ok || !script.load(VISIT_SCRIPT, error)) {
      state.SkipWithError("the store or the input script does not load");
      return;
    }
    eng::Engine& e = game.engine;
    while (e.time().time < 8) game.frames(1);  // the shopper has walked in; the street idles
    double street = Median(game.frames(300));
    // Plays the script up to the counter, then measures it.
    auto atCounter = [&] {
      eng::SceneObject* store = e.scenes().find("Store");
      auto* c = store ? store->getComponent<SelectionController>() : nullptr;
      return c && c->counterSceneData.counterPanel && c->counterSceneData.counterPanel->activeSelf();
    };
    while (!atCounter() && e.time().time < kVisitSeconds) {
      e.input().beginFrame();
      script.feed(e, e.time().time + 1.0 / 60.0);
      e.step(1.0f / 60.0f);
    }
    if (!atCounter()) {
      state.SkipWithError("the script never reached the counter");
      return;
    }
    double counter = Median(game.frames(300));
    state.counters["street_ms"] = street;
    state.counters["counter_ms"] = counter;
    if (reference > 0) {
      state.counters["reference_ms"] = reference;
      state.counters["busiest_ratio"] = std::max(street, counter) / reference;
    }
  }
}

// The first load (in a fresh engine of a process that has loaded nothing yet) and reloads.
void BM_StoreLoad(benchmark::State& state) {
  HeadlessGame game(kVisitSeed);
  if (!game.ok) {
    state.SkipWithError("the store does not load");
    return;
  }
  state.counters["first_load_ms"] = game.loadMs;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    bool ok = game.engine.scenes().loadSceneNow(3);
    game.engine.step(1.0f / 60.0f);  // the load finishes as the first frame starts
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    if (!ok) state.SkipWithError("the store does not load");
  }
}

void BM_HeadlessVisit(benchmark::State& state) {
  for (auto _ : state) {
    Stats g = Launch(Game({"--headless", "--scene", "3", "--seed", std::to_string(kVisitSeed), "--input",
                           VISIT_SCRIPT, "--seconds", std::to_string(kVisitSeconds)}));
    if (!g.ok || g.log.find("Counter : ") == std::string::npos) {
      state.SkipWithError("the headless visit failed or never reached the counter");
      return;
    }
    state.counters["speed_x"] = kVisitSeconds / g.wallSeconds;
    state.counters["peak_mb"] = g.peakMb;
  }
}

}  // namespace

// The store's load first, so its first load is the process's first.
BENCHMARK(BM_StoreLoad)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowedVisit)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SceneFrameCpu)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_HeadlessVisit)->Iterations(1)->Unit(benchmark::kSecond);
