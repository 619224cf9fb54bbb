// 10,000 position tweens running at once, advanced by one frame. Target: under 1 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/install.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace {

void BM_TenThousandPositionTweensOneFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  eng::Engine engine;
  eng::InstallTween(engine);
  std::vector<std::unique_ptr<eng::SceneObject>> objects;
  objects.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    objects.push_back(std::make_unique<eng::SceneObject>("Item"));
    float f = static_cast<float>(i % 100);
    // Endless yoyo, so every frame of the run has all of them in flight.
    eng::Tween::Move(objects.back().get(), {f, -f, 0}, 1.0f + f / 100).SetLoops(-1, eng::LoopType::Yoyo);
  }
  eng::TweenManager* tweens = eng::TweenManager::Current();
  tweens->frame(1 / 60.0f);  // every tween has read its start
  for (auto _ : state) tweens->frame(1 / 60.0f);
  state.counters["tweens"] = static_cast<double>(tweens->activeCount());
}
BENCHMARK(BM_TenThousandPositionTweensOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
