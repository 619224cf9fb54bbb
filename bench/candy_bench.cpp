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
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/register_game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/pointer.h"
#include "engine/core/random.h"
#include "engine/core/run_options.h"
#include "engine/platform/modules.h"
#include "engine/platform/runner.h"
#include "engine/render/install.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "minigames/candy/spawn_manager.h"
#include "store/selection_controller.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr unsigned long long kFirstSeed = 1, kLastSeed = 200;

void RunUntil(eng::Engine& e, double t) {
  while (e.time().time + 1e-9 < t) e.step(kFrame);
}

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / static_cast<double>(v.size());
}

double P99(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() * 99 / 100];
}

// One game with the store scene loaded and played until section 0's panel is up.
struct Game {
  eng::LogCapture quiet;
  eng::Engine engine;
  eng::Platform* platform = nullptr;
  bool listLoaded = false;
  explicit Game(unsigned long long seed) {
    eng::RunOptions opts;
    opts.headless = true;
    opts.mute = true;
    opts.seed = seed;
    listLoaded = eng::StartEngine(engine, opts, RegisterGame, platform);
  }
  ~Game() { eng::ShutdownModules(engine, platform); }
  // True when this seed's visit lists the drinks section and its toss draws the factory.
  bool EnterFactory() {
    if (!listLoaded || !engine.scenes().loadSceneNow(3)) return false;
    RunUntil(engine, 17);
    eng::SceneObject* storeObj = engine.scenes().find("Store");
    auto* store = storeObj ? storeObj->getComponent<SelectionController>() : nullptr;
    if (!store) return false;
    const auto& listed = store->gamePlayItem.remainingScene;
    if (std::find(listed.begin(), listed.end(), 0) == listed.end()) return false;
    store->ActivateFadder(0);  // as a press on the street's drinks sign does
    RunUntil(engine, engine.time().time + 6.1);
    eng::SceneObject* factory = engine.scenes().find("Sections/Section 0/Candy Factory");
    return factory && factory->activeInHierarchy();
  }
};

// Frame times of n frames: the game step, and the drawing flushed to the offscreen target.
struct Frames {
  std::vector<double> step, draw;
  void run(eng::Engine& engine, int n, const std::function<void()>& after = {}) {
    eng::RenderSystem* render = eng::GetRenderSystem(engine);
    SDL_Renderer* sdl = eng::GetRenderDevice(engine)->renderer();
    for (int f = 0; f < n; ++f) {
      auto t0 = std::chrono::steady_clock::now();
      engine.step(kFrame);
      auto t1 = std::chrono::steady_clock::now();
      render->renderFrame();
      SDL_RenderFlush(sdl);
      auto t2 = std::chrono::steady_clock::now();
      step.push_back(Ms(t1 - t0));
      draw.push_back(Ms(t2 - t1));
      if (after) after();
    }
  }
  std::vector<double> total() const {
    std::vector<double> v(step.size());
    for (size_t i = 0; i < step.size(); ++i) v[i] = step[i] + draw[i];
    return v;
  }
};

void BM_CandyHeld60s(benchmark::State& state) {
  for (auto _ : state) {
    // The first seed whose visit draws the factory: the order of random draws is not fixed.
    std::unique_ptr<Game> game;
    unsigned long long seed = kFirstSeed;
    for (; seed <= kLastSeed; ++seed) {
      game = std::make_unique<Game>(seed);
      if (game->EnterFactory()) break;
      game.reset();
    }
    if (!game) {
      state.SkipWithError("no seed draws the candy factory");
      return;
    }
    eng::Engine& engine = game->engine;
    eng::SceneObject* factory = engine.scenes().find("Sections/Section 0/Candy Factory");
    eng::SceneObject* button =
        engine.scenes().find("Sections/Section 0/Candy Canvas/Candy Buttons/Candy Button 0");
    auto* locator = engine.service<eng::ScreenLocator>();
    if (!button || !locator || !locator->screenCenter(*button)) {
      state.SkipWithError("the candy button is not on screen");
      return;
    }
    eng::Vec2 at = *locator->screenCenter(*button);

    Frames idle;
    idle.run(engine, 10 * 60);  // the reference: the factory idle

    engine.dispatchPointer({eng::PointerPhase::Down, at, 0});
    size_t most = 0, live = 0;
    Frames pour;
    pour.run(engine, 60 * 60, [&] {
      live = engine.scenes().findAllWithTag("Candy").size();
      most = std::max(most, live);
    });
    engine.dispatchPointer({eng::PointerPhase::Up, at, 0});

    double idleFrame = Mean(idle.total());
    state.counters["seed"] = static_cast<double>(seed);
    state.counters["candies_made"] = factory->getComponent<SpawnManager>()->candiesMade();
    state.counters["live_most"] = static_cast<double>(most);
    state.counters["live_end"] = static_cast<double>(live);
    state.counters["step_ms"] = Mean(pour.step);
    state.counters["draw_ms"] = Mean(pour.draw);
    state.counters["frame_ms"] = Mean(pour.total());
    state.counters["frame_p99_ms"] = P99(pour.total());
    state.counters["idle_step_ms"] = Mean(idle.step);
    state.counters["idle_draw_ms"] = Mean(idle.draw);
    state.counters["pour_over_idle"] = idleFrame > 0 ? Mean(pour.total()) / idleFrame : 0;
  }
}

}  // namespace

BENCHMARK(BM_CandyHeld60s)->Iterations(1)->Unit(benchmark::kSecond);
