// The web benchmarks' yardstick: the least a page built like the game's (the same emscripten,
// SDL2 and flags, no game data) does to show a busy 2D frame: 200 sprites bouncing in a
// 1280x720 canvas on SDL's WebGL renderer, one frame each time the browser asks. It logs
// "first_present_ms T" (the page's clock, from the start of the navigation) and, after N
// frames, "frame_cpu_ms M" (the median time of its frame function).
#include <SDL2/SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Sprite {
  float x, y, vx, vy;
};

struct Page {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* disc = nullptr;
  std::vector<Sprite> sprites;
  std::vector<double> frameMs;
  bool presented = false;
};

SDL_Texture* MakeDisc(SDL_Renderer* r) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  auto* px = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
      float d = SDL_sqrtf(dx * dx + dy * dy);
      float a = d < 30 ? 1.0f : d < 32 ? (32 - d) / 2 : 0.0f;
      uint8_t* p = px + y * s->pitch + x * 4;
      p[0] = static_cast<uint8_t>(200 + x);
      p[1] = static_cast<uint8_t>(120 + y);
      p[2] = 80;
      p[3] = static_cast<uint8_t>(a * 255);
    }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

void Frame(void* arg) {
  auto& p = *static_cast<Page*>(arg);
  double start = emscripten_get_now();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  const float dt = 1.0f / 60.0f;
  for (Sprite& s : p.sprites) {
    s.x += s.vx * dt;
    s.y += s.vy * dt;
    if (s.x < 0 || s.x > 1216) s.vx = -s.vx;
    if (s.y < 0 || s.y > 656) s.vy = -s.vy;
  }
  SDL_SetRenderDrawColor(p.renderer, 240, 235, 220, 255);
  SDL_RenderClear(p.renderer);
  for (const Sprite& s : p.sprites) {
    SDL_Rect dst{static_cast<int>(s.x), static_cast<int>(s.y), 64, 64};
    SDL_RenderCopy(p.renderer, p.disc, nullptr, &dst);
  }
  SDL_RenderPresent(p.renderer);
  double now = emscripten_get_now();
  if (!p.presented) {
    p.presented = true;
    std::printf("first_present_ms %.1f\n", now);
  }
  p.frameMs.push_back(now - start);
  if (p.frameMs.size() == 600) {
    std::vector<double> sorted = p.frameMs;
    std::sort(sorted.begin(), sorted.end());
    std::printf("frame_cpu_ms %.3f\n", sorted[sorted.size() / 2]);
  }
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "minimal_page: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w = SDL_CreateWindow("minimal page", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                   SDL_WINDOW_OPENGL);
  auto* page = new Page;  // the browser calls Frame after main has returned
  page->renderer = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  page->disc = page->renderer ? MakeDisc(page->renderer) : nullptr;
  if (!page->disc) {
    std::fprintf(stderr, "minimal_page: %s\n", SDL_GetError());
    return 1;
  }
  page->sprites.resize(200);
  uint32_t seed = 12345;
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8 & 0xFFFF; };
  for (Sprite& s : page->sprites)
    s = {static_cast<float>(next() % 1216), static_cast<float>(next() % 656),
         static_cast<float>(next() % 400) - 200, static_cast<float>(next() % 400) - 200};
  emscripten_set_main_loop_arg(Frame, page, 0, false);
  return 0;
}
