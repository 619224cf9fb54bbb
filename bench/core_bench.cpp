// Engine core figures: building a large scene, and one frame of many updated components.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"

namespace {

// The timed workload: one multiply and one add per Update, so little of a frame's cost is the
// component's own arithmetic.
class Spinner : public eng::Component {
 public:
  float speed = 1;
  float angle = 0;
  void Update() override { angle += speed * eng::Time::DeltaTime(); }
  template <class B>
  static void Reflect(B& b) {
    // Only speed can come from a scene file; angle is running state and starts at 0.
    b.field("speed", &Spinner::speed);
  }
};

// Counts parents and children together: 2000 gives 100 rows of 19 items, so 1,900 Spinners. A
// count that is not a multiple of 20 is rounded down. The caller removes the file.
std::string WriteScene(int objects) {
  nlohmann::json list = nlohmann::json::array();
  // Rows of 20 children under 100 parents, each with a component and a reference.
  for (int p = 0; p < objects / 20; ++p) {
    nlohmann::json kids = nlohmann::json::array();
    for (int c = 0; c < 19; ++c)
      kids.push_back({{"name", "Item " + std::to_string(c)},
                      {"position", {c * 0.5, p * 0.1, 0}},
                      {"components", {{{"type", "Spinner"}, {"speed", c}}}}});
    list.push_back({{"name", "Row " + std::to_string(p)}, {"children", kids}});
  }
  // The process id in the name keeps two benchmark runs at the same time from overwriting each
  // other's scene.
  auto path =
      std::filesystem::temp_directory_path() / ("bench_scene_" + std::to_string(::getpid()) + ".json");
  // The temporary stream closes at the end of this statement, so the text is written out before
  // the path is returned.
  std::ofstream(path) << nlohmann::json{{"objects", list}}.dump();
  return path.string();
}

void BM_LoadScene2000Objects(benchmark::State& state) {
  eng::Engine engine;
  // Registered before loading, since the scene names its components by this string.
  engine.types().add<Spinner>("Spinner");
  std::string file = WriteScene(2000);
  for (auto _ : state) {
    bool ok = engine.scenes().loadSceneFile(file, "Bench", 0);
    benchmark::DoNotOptimize(ok);
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_LoadScene2000Objects)->Unit(benchmark::kMillisecond);

void BM_Frame10000Components(benchmark::State& state) {
  eng::Engine engine;
  engine.types().add<Spinner>("Spinner");
  std::string file = WriteScene(2000);
  engine.scenes().loadSceneFile(file, "Bench", 0);
  // 5 more components on each of the 1,900 items: 11,400 updated components in all.
  for (auto& row : engine.scenes().active()->roots())
    for (auto& item : row->children())
      for (int k = 0; k < 5; ++k) item->addComponent<Spinner>();
  // One untimed step, so work done only on the first frame stays out of the figure.
  engine.step(1.0f / 60);
  for (auto _ : state) engine.step(1.0f / 60);
  std::filesystem::remove(file);
}
BENCHMARK(BM_Frame10000Components)->Unit(benchmark::kMicrosecond);

}  // namespace
