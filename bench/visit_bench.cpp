// The game's start, weight and smoothness beside a minimal SDL2 program (bench/reference)
// measured in the same run, so the figures hold on any machine:
//   StartToFirstFrame  launch to the first presented frame, game and reference launched in
//                      turns as processes in a window, medians
//   EverySceneKind     visits that between them play every section kind (the autoplay player
//                      over seeds, bench/played_visits.h), each replayed in a window at 1280x720
//                      and at 1920x1080: frames over 16.7 ms of CPU after the first, the longest
//                      per scene kind, and the peak memory of any visit
//   SceneFrameCpu      CPU per frame (step and software drawing) on the street at three sizes
//                      and at the counter, beside the reference's median frame
//   VisitsInARow       visits one after another in this process: resident memory stays flat
//   RasterFolder       two windowed runs at once sharing one data folder: its rasters stay
//                      within their budget
//   StoreLoad          loading the store scene
//   HeadlessVisit      the recorded visit headless: simulated seconds per wall second
// Windowed runs get X servers of their own (Xvfb), else DISPLAY. Targets: bench/README.md.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
#include "launch.h"
#include "played_visits.h"
#include "store/selection_controller.h"
#include "support/autoplay/soak_sample.h"

namespace {

using bench::Launch;
using bench::Median;
using bench::Now;
using bench::Stats;

constexpr unsigned long long kVisitSeed = 129;  // the seed the input script was recorded with
constexpr double kVisitSeconds = 175;           // the script's visit ends before this

// An X server for windowed runs: a private one where Xvfb is installed, else $DISPLAY.
struct Display {
  std::unique_ptr<bench::PrivateDisplay> own;
  std::string name;
  Display() {
    own = std::make_unique<bench::PrivateDisplay>();
    name = own->display();
    if (name.empty())
      if (const char* d = std::getenv("DISPLAY")) name = d;
  }
  std::vector<std::string> env(std::vector<std::string> more = {}) const {
    more.push_back("DISPLAY=" + name);
    return more;
  }
};

std::vector<std::string> Game(std::vector<std::string> more) {
  std::vector<std::string> a{SUPERMARKET_EXE, "--mute"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}
std::vector<std::string> Reference(int frames) { return {REFERENCE_EXE, "--frames", std::to_string(frames)}; }

bool HaveDisplay(benchmark::State& state, const Display& d) {
  if (!d.name.empty()) return true;
  state.SkipWithError("needs Xvfb or DISPLAY (an X server)");
  return false;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  Display display;
  if (!HaveDisplay(state, display)) return;
  // A warm start: the splash's rasters are on disk, in a cache folder of this bench's own (the
  // shared one is trimmed to its budget by every other run on the machine).
  std::string cache =
      (std::filesystem::temp_directory_path() / ("bench_start_cache_" + std::to_string(getpid()))).string();
  const auto env = display.env({"SUPERMARKET_RENDERER=software", "XDG_CACHE_HOME=" + cache});
  Launch(Game({"--seconds", "1"}), env, 60);
  for (auto _ : state) {
    std::vector<double> game, ref, gamePeak, refPeak;
    for (int i = 0; i < 7; ++i) {
      Stats r = Launch(Reference(5), display.env(), 60);
      Stats g = Launch(Game({"--seconds", "0.2"}), env, 60);
      if (!r.ok || !g.ok || r.startMs <= 0 || g.startMs <= 0) {
        state.SkipWithError("a run failed or presented nothing");
        break;
      }
      ref.push_back(r.startMs);
      game.push_back(g.startMs);
      gamePeak.push_back(g.peakMb);
      refPeak.push_back(r.peakMb);
    }
    if (game.size() < 7) break;
    state.counters["game_ms"] = Median(game);
    state.counters["reference_ms"] = Median(ref);
    state.counters["ratio"] = Median(game) / Median(ref);
    // The splash's peak memory: these runs end after its first fifth of a second.
    state.counters["splash_peak_mb"] = Median(gamePeak);
    state.counters["reference_peak_mb"] = Median(refPeak);
  }
  std::error_code ec;
  std::filesystem::remove_all(cache, ec);
}

// The visits, played once per process for every size.
const std::vector<bench::PlayedVisit>& CoveringVisits(std::string& error) {
  static std::vector<bench::PlayedVisit> visits;
  static std::string failure;
  static bool played = false;
  if (!played) {
    played = true;
    std::vector<std::string> missing;
    std::string folder =
        (std::filesystem::temp_directory_path() / ("bench_visits_" + std::to_string(getpid()))).string();
    visits = bench::VisitsCoveringEveryKind(folder, 120, missing, failure);
    for (auto& m : missing) failure += (failure.empty() ? "no seed played " : ", ") + m;
  }
  error = failure;
  return visits;
}

void BM_EverySceneKind(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  for (auto _ : state) {
    std::string error;
    const auto& visits = CoveringVisits(error);
    if (!error.empty() || visits.empty()) {
      state.SkipWithError(("the autoplay player's visits: " + error).c_str());
      return;
    }
    // Visits side by side, each on an X server of its own ($BENCH_JOBS, default 2).
    const char* jobsEnv = std::getenv("BENCH_JOBS");
    size_t jobs = std::clamp(jobsEnv ? std::atoi(jobsEnv) : 2, 1, 8);
    std::vector<Stats> runs(visits.size());
    std::mutex m;
    size_t next = 0;
    auto worker = [&] {
      Display display;
      while (true) {
        size_t k;
        {
          std::lock_guard<std::mutex> lock(m);
          if (next >= visits.size()) return;
          k = next++;
        }
        const bench::PlayedVisit& v = visits[k];
        if (display.name.empty()) continue;
        runs[k] = Launch(Game({"--fixed-rate", "60", "--scene", "3", "--seed", std::to_string(v.seed),
                               "--input", v.script, "--seconds", std::to_string(v.seconds), "--width",
                               std::to_string(w), "--height", std::to_string(h)}),
                         display.env({"SUPERMARKET_RENDERER=software"}), v.seconds + 180);
      }
    };
    std::vector<std::thread> threads;
    for (size_t j = 0; j < std::min(jobs, visits.size()); ++j) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    Display display;
    Stats r = Launch(Reference(600), display.env(), 120);
    std::map<std::string, double> longest;  // CPU ms by scene kind
    double peak = 0, worst = 0;
    int over = 0;
    std::string seeds;
    for (size_t k = 0; k < visits.size(); ++k) {
      const Stats& g = runs[k];
      const bench::PlayedVisit& v = visits[k];
      if (!g.ok || g.cpuMs.size() < 2) {
        state.SkipWithError(
            ("seed " + std::to_string(v.seed) + (g.timedOut ? " timed out" : " failed")).c_str());
        return;
      }
      if (g.log.find("Counter : ") == std::string::npos) {
        state.SkipWithError(
            ("seed " + std::to_string(v.seed) + ": the visit never reached the counter").c_str());
        return;
      }
      seeds += (seeds.empty() ? "" : " ") + std::to_string(v.seed);
      peak = std::max(peak, g.peakMb);
      // --fixed-rate 60: frame n shows the game at n / 60 s.
      for (size_t f = 1; f < g.cpuMs.size(); ++f) {
        double& l = longest[v.placeAt(static_cast<double>(f) / 60.0)];
        l = std::max(l, g.cpuMs[f]);
        worst = std::max(worst, g.cpuMs[f]);
        over += g.cpuMs[f] > 1000.0 / 60.0;
      }
    }
    std::fprintf(stderr, "%dx%d, seeds %s: the longest frame's CPU ms by scene kind:", w, h, seeds.c_str());
    for (auto& [kind, ms] : longest) std::fprintf(stderr, " %s %.1f,", kind.c_str(), ms);
    std::fprintf(stderr, "\npeak MB by seed:");
    for (size_t k = 0; k < visits.size(); ++k)
      std::fprintf(stderr, " %llu %.1f,", visits[k].seed, runs[k].peakMb);
    std::fprintf(stderr, "\n");
    state.counters["visits"] = static_cast<double>(visits.size());
    state.counters["frames_over_16_7ms"] = over;
    state.counters["longest_frame_cpu_ms"] = worst;
    state.counters["peak_mb"] = peak;
    if (r.ok) {
      state.counters["reference_peak_mb"] = r.peakMb;
      state.counters["peak_ratio"] = peak / r.peakMb;
    }
  }
}

// The whole game headless in this process, drawing with the software renderer offscreen.
struct HeadlessGame {
  eng::LogCapture quiet;
  eng::Engine engine;
  eng::Platform* platform = nullptr;
  bool ok = false;
  double loadMs = 0;  // the store's first load in this engine
  explicit HeadlessGame(unsigned long long seed, int width = eng::kReferenceWidth,
                        int height = eng::kReferenceHeight) {
    eng::Settings::Load(eng::Paths::SourceAssets() + "/settings.json", "");
    eng::RunOptions opts;
    opts.headless = true;
    opts.mute = true;
    opts.seed = seed;
    opts.width = width;
    opts.height = height;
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

// The street's median frame once the shopper has walked in, at one output size.
double StreetMs(int w, int h) {
  HeadlessGame game(kVisitSeed, w, h);
  if (!game.ok) return 0;
  while (game.engine.time().time < 8) game.frames(1);
  return Median(game.frames(300));
}

void BM_SceneFrameCpu(benchmark::State& state) {
  setenv("SUPERMARKET_RENDERER", "software", 1);
  Display display;
  for (auto _ : state) {
    double reference = 0;
    if (!display.name.empty()) {
      Stats r = Launch(Reference(600), display.env(), 120);
      reference = r.ok ? Median(r.cpuMs) : 0;
    }
    // Sizes in turns, three times each, medians: the machine's load changes as it goes.
    std::vector<double> s720, s1080, s1440;
    for (int k = 0; k < 3; ++k) {
      s720.push_back(StreetMs(1280, 720));
      s1080.push_back(StreetMs(1920, 1080));
      s1440.push_back(StreetMs(2560, 1440));
    }
    HeadlessGame game(kVisitSeed);
    eng::InputScript script;
    std::string error;
    if (!game.ok || !script.load(VISIT_SCRIPT, error)) {
      state.SkipWithError("the store or the input script does not load");
      return;
    }
    eng::Engine& e = game.engine;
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
    double street = Median(s720);
    state.counters["street_ms"] = street;
    state.counters["street_1080p_ms"] = Median(s1080);
    state.counters["street_1440p_ms"] = Median(s1440);
    state.counters["street_1080p_ratio"] = Median(s1080) / street;  // the pixels: 2.25
    state.counters["counter_ms"] = counter;
    if (reference > 0) {
      state.counters["reference_ms"] = reference;
      state.counters["street_ratio"] = street / reference;
      state.counters["busiest_ratio"] = std::max(street, counter) / reference;
    }
  }
}

// Visits one after another in one process, as a child plays on: the resident memory a second
// into each store, and the peak through the first visit. $BENCH_VISITS sets how many (1000).
void BM_VisitsInARow(benchmark::State& state) {
  const char* n = std::getenv("BENCH_VISITS");
  int visits = n && std::atoi(n) > 0 ? std::atoi(n) : 1000;
  for (auto _ : state) {
    std::vector<double> resident;
    double firstPeak = 0;
    autoplay::RunSetup setup;
    setup.seed = 7;
    setup.entry = autoplay::Entry::Mixed;
    setup.visits = visits;
    setup.renderEvery = 0.25;  // the pictures of what is shown are made and dropped as in play
    setup.storeSettled = [&](autoplay::GameSession&) {
      resident.push_back(autoplay::ResidentMb());
      // As it goes, so a run cut short still says how far it got.
      std::fprintf(stderr, "visit %zu: %.1f MB resident, %.1f MB heap\n", resident.size(), resident.back(),
                   autoplay::HeapMb());
    };
    setup.everyFrame = [&](autoplay::GameSession&) {
      if (resident.size() <= 1) firstPeak = std::max(firstPeak, autoplay::ResidentMb());
    };
    autoplay::RunResult r = autoplay::RunPlayers(setup);
    if (!r.ok || resident.size() < 4) {
      state.SkipWithError(("after " + std::to_string(r.visits.size()) + " visits: " + r.failure).c_str());
      return;
    }
    size_t tail = std::max<size_t>(3, resident.size() / 10);
    double last = *std::max_element(resident.end() - static_cast<long>(tail), resident.end());
    double settled = *std::max_element(resident.begin(), resident.begin() + 3);
    state.counters["visits"] = static_cast<double>(r.visits.size());
    state.counters["first_visit_peak_mb"] = firstPeak;
    state.counters["settled_mb"] = settled;
    state.counters["last_visits_mb"] = last;
    state.counters["growth_mb"] = last - settled;
  }
}

// Two windowed runs at once with one data folder, at two sizes (so their rasters differ): the
// folder's rasters stay within their budget (96 MB) while both write.
void BM_RasterFolder(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    const auto& visits = CoveringVisits(error);
    if (visits.empty()) {
      state.SkipWithError(("the autoplay player's visits: " + error).c_str());
      return;
    }
    std::string data =
        (std::filesystem::temp_directory_path() / ("bench_data_" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(data);
    std::vector<Stats> runs(2);
    std::vector<std::thread> threads;
    const int sizes[2][2] = {{1920, 1080}, {2560, 1440}};
    for (int k = 0; k < 2; ++k)
      threads.emplace_back([&, k] {
        Display display;
        const bench::PlayedVisit& v = visits[size_t(k) % visits.size()];
        runs[size_t(k)] = Launch(
            Game({"--fixed-rate", "60", "--scene", "3", "--seed", std::to_string(v.seed), "--input", v.script,
                  "--seconds", std::to_string(v.seconds), "--width", std::to_string(sizes[k][0]), "--height",
                  std::to_string(sizes[k][1]), "--data-dir", data}),
            display.env({"SUPERMARKET_RENDERER=software"}), v.seconds + 180);
      });
    for (auto& t : threads) t.join();
    uint64_t bytes = 0;
    std::error_code ec;
    for (auto& f : std::filesystem::recursive_directory_iterator(data, ec))
      if (f.is_regular_file(ec) && f.path().extension() == ".raster") bytes += f.file_size(ec);
    std::filesystem::remove_all(data, ec);
    if (!runs[0].ok || !runs[1].ok) {
      state.SkipWithError("a run failed or timed out");
      return;
    }
    state.counters["folder_mb"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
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
                           VISIT_SCRIPT, "--seconds", std::to_string(kVisitSeconds)}),
                     {}, 300);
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
BENCHMARK(BM_EverySceneKind)->Args({1280, 720})->Args({1920, 1080})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SceneFrameCpu)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RasterFolder)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_HeadlessVisit)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_VisitsInARow)->Iterations(1)->Unit(benchmark::kSecond);
