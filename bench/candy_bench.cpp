// The candy factory with one candy button held for 60 s of play, on the real store scene
// headless: each frame's game step (components, physics, tweens) and its drawing with SDL's
// software renderer at 1280x720 offscreen. Reports the live candies (most and at the end) and
// the frame's cost, beside the same frames of the factory idle (its conveyor running, no
// button held) as the reference of the same run. Target while pouring: a frame under 2 ms,
// live candies bounded. The game's log is kept in memory, as in the tests.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/register_game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/run_options.h"
#include "engine/platform/modules.h"
#include "engine/render/install.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/core/pointer.h"
#include "minigames/candy/spawn_manager.h"
#include "store/selection_controller.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr unsigned long long kSeed = 3;  // its visit lists the drinks section, whose toss draws the factory

void RunUntil(eng::Engine& e, double t) {
  while (e.time().time + 1e-9 < t) e.step(kFrame);
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_CandyHeld60s(benchmark::State& state) {
  for (auto _ : state) {
    eng::LogCapture quiet;
    eng::Engine engine;
    eng::RunOptions opts;
    opts.headless = true;
    opts.mute = true;
    opts.seed = kSeed;
    eng::Random::Seed(kSeed);
    eng::Platform* platform = eng::InstallModules(engine, opts);
    RegisterGame(engine.types());
    if (!engine.scenes().loadBuildList(eng::Paths::SourceAssets() + "/scenes/build.json") ||
        !engine.scenes().loadSceneNow(3)) {
      state.SkipWithError("the store scene does not load");
      return;
    }
    RunUntil(engine, 17);
    auto* store = engine.scenes().find("Store")->getComponent<SelectionController>();
    store->ActivateFadder(0);
    RunUntil(engine, engine.time().time + 6.1);
    eng::SceneObject* factory = engine.scenes().find("Sections/Section 0/Candy Factory");
    eng::SceneObject* button = engine.scenes().find("Sections/Section 0/Candy Canvas/Candy Buttons/Candy Button 0");
    auto* locator = engine.service<eng::ScreenLocator>();
    if (!factory || !button || !locator || !locator->screenCenter(*button)) {
      state.SkipWithError("seed 3 does not draw the candy factory");
      return;
    }
    eng::Vec2 at = *locator->screenCenter(*button);
    eng::RenderSystem* render = eng::GetRenderSystem(engine);
    SDL_Renderer* sdl = eng::GetRenderDevice(engine)->renderer();

    std::vector<double> step, draw;
    auto frames = [&](int n) {
      step.clear();
      draw.clear();
      for (int f = 0; f < n; ++f) {
        auto t0 = std::chrono::steady_clock::now();
        engine.step(kFrame);
        auto t1 = std::chrono::steady_clock::now();
        render->renderFrame();
        SDL_RenderFlush(sdl);
        auto t2 = std::chrono::steady_clock::now();
        step.push_back(Ms(t1 - t0));
        draw.push_back(Ms(t2 - t1));
      }
    };
    auto mean = [](const std::vector<double>& v) {
      double s = 0;
      for (double x : v) s += x;
      return s / static_cast<double>(v.size());
    };
    frames(10 * 60);  // the reference: the factory idle
    double idleStep = mean(step), idleDraw = mean(draw);

    engine.dispatchPointer({eng::PointerPhase::Down, at, 0});
    step.clear();
    draw.clear();
    size_t most = 0, live = 0;
    for (int f = 0; f < 60 * 60; ++f) {
      auto t0 = std::chrono::steady_clock::now();
      engine.step(kFrame);
      auto t1 = std::chrono::steady_clock::now();
      render->renderFrame();
      SDL_RenderFlush(sdl);
      auto t2 = std::chrono::steady_clock::now();
      step.push_back(Ms(t1 - t0));
      draw.push_back(Ms(t2 - t1));
      live = engine.scenes().findAllWithTag("Candy").size();
      most = std::max(most, live);
    }
    engine.dispatchPointer({eng::PointerPhase::Up, at, 0});
    auto p99 = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() * 99 / 100];
    };
    std::vector<double> frame(step.size());
    for (size_t i = 0; i < step.size(); ++i) frame[i] = step[i] + draw[i];
    state.counters["candies_made"] = factory->getComponent<SpawnManager>()->candiesMade();
    state.counters["live_most"] = static_cast<double>(most);
    state.counters["live_end"] = static_cast<double>(live);
    state.counters["step_ms"] = mean(step);
    state.counters["draw_ms"] = mean(draw);
    state.counters["frame_ms"] = mean(frame);
    state.counters["frame_p99_ms"] = p99(frame);
    state.counters["idle_step_ms"] = idleStep;
    state.counters["idle_draw_ms"] = idleDraw;
    state.counters["pour_over_idle"] = mean(frame) / (idleStep + idleDraw);
    eng::ShutdownModules(engine, platform);
  }
}

}  // namespace

BENCHMARK(BM_CandyHeld60s)->Iterations(1)->Unit(benchmark::kSecond);
