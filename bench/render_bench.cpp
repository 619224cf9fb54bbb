// 2,000 moving sprites drawn with SDL's software renderer at 1280x720 (offscreen, as headless
// runs and the llvmpipe rule draw). Target: under 4 ms a frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/install.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace {

const char* kBall =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><circle cx=\"32\" cy=\"32\" "
    "r=\"30\" "
    "fill=\"#e53935\" stroke=\"#7f0000\" stroke-width=\"3\"/><circle cx=\"24\" cy=\"22\" r=\"8\" "
    "fill=\"#ffcdd2\"/></svg>";

struct Field {
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
  std::vector<eng::SceneObject*> objects;
  Field(int count, float rotatedShare, float pixels) {
    eng::RunOptions o;
    o.headless = true;
    eng::InstallRender(*engine, o);
    // The picture is 64 px; this many pixels per unit make it `pixels` big on the screen (72 px a unit).
    const eng::Sprite* ball = eng::Sprite::FromBytes("bench ball", kBall, 64.0f * 72.0f / pixels);
    std::string scene =
        "{\"objects\": [{\"name\": \"Camera\", \"position\": [0, 0, -10], \"components\": "
        "[{\"type\": \"Camera\"}]}]}";
    std::string file = "/tmp/render_bench_scene.json";
    FILE* f = std::fopen(file.c_str(), "w");
    std::fputs(scene.c_str(), f);
    std::fclose(f);
    engine->scenes().loadSceneFile(file, "Bench", 0);
    eng::SceneObject* root = engine->scenes().find("Camera");
    eng::Random::Seed(1);
    for (int i = 0; i < count; ++i) {
      auto obj = std::make_unique<eng::SceneObject>("Ball " + std::to_string(i));
      eng::SceneObject* o2 = root->scene()->addRoot(std::move(obj));
      auto* sr = o2->addComponent<eng::SpriteRenderer>();
      sr->sprite = ball;
      sr->sortingOrder = i % 7;
      o2->transform().setPosition({eng::Random::Range(-8.5f, 8.5f), eng::Random::Range(-4.8f, 4.8f), 0});
      if (i < count * rotatedShare)
        o2->transform().setLocalEulerAngles({0, 0, eng::Random::Range(0.0f, 360.0f)});
      objects.push_back(o2);
    }
  }
  void frame(int n) {
    // Everything moves a little each frame, as a busy scene would.
    for (size_t i = 0; i < objects.size(); ++i) {
      eng::Vec3 p = objects[i]->transform().position();
      p.x += ((n + i) % 2 ? 0.01f : -0.01f);
      objects[i]->transform().setPosition(p);
    }
    eng::GetRenderSystem(*engine)->renderFrame();
    SDL_RenderFlush(eng::GetRenderDevice(*engine)->renderer());
  }
};

void BM_Sprites(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)) / 100.0f,
              static_cast<float>(state.range(2)));
  int n = 0;
  field.frame(n++);  // rasterise once before timing
  for (auto _ : state) field.frame(n++);
  state.counters["sprites"] = static_cast<double>(state.range(0));
}

}  // namespace

// Arguments: sprites, percent of them turned (drawn as triangles), size on screen in pixels.
// Drawing is fill-bound: the cost follows the pixels covered, about 1-2 ns each here.
BENCHMARK(BM_Sprites)
    ->Args({2000, 0, 24})
    ->Args({2000, 0, 32})
    ->Args({2000, 10, 32})
    ->Args({2000, 0, 64})
    ->Args({200, 0, 64})
    ->Unit(benchmark::kMillisecond);
