// The yardstick for the game's benchmarks: about the least an SDL2 program can do to draw a
// busy 2D scene. 200 sprites move and bounce in a 1280x720 window on SDL's software renderer,
// presented every frame. Writes the same --frame-stats file as the game, so both are measured
// by one launcher in one way.
//   minimal_sprites [--frames N] [--frame-stats FILE]
#include <SDL2/SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int64_t Now(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct Sprite {
  float x, y, vx, vy;
};

// A 64x64 disc with a soft edge, so blending costs what the game's sprites cost.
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

}  // namespace

int main(int argc, char** argv) {
  int frames = 600;
  std::string statsFile;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
      frames = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--frame-stats") && i + 1 < argc)
      statsFile = argv[++i];
    else {
      std::fprintf(stderr, "usage: minimal_sprites [--frames N] [--frame-stats FILE]\n");
      return 2;
    }
  }
  // Software drawing shown straight through the window's own framebuffer; otherwise SDL would
  // present it through an OpenGL texture and load a GL driver for that.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "minimal_sprites: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w =
      SDL_CreateWindow("minimal sprites", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Texture* disc = r ? MakeDisc(r) : nullptr;
  if (!disc) {
    std::fprintf(stderr, "minimal_sprites: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<Sprite> sprites(200);
  uint32_t seed = 12345;
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8 & 0xFFFF; };
  for (Sprite& s : sprites)
    s = {static_cast<float>(next() % 1216), static_cast<float>(next() % 656),
         static_cast<float>(next() % 400) - 200, static_cast<float>(next() % 400) - 200};

  struct Frame {
    double cpu, wall;
  };
  std::vector<Frame> stats;
  int64_t firstPresent = -1, last = Now(CLOCK_MONOTONIC);
  bool quit = false;
  for (int f = 0; f < frames && !quit; ++f) {
    int64_t cpu0 = Now(CLOCK_THREAD_CPUTIME_ID);
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    const float dt = 1.0f / 60.0f;
    for (Sprite& s : sprites) {
      s.x += s.vx * dt;
      s.y += s.vy * dt;
      if (s.x < 0 || s.x > 1216) s.vx = -s.vx;
      if (s.y < 0 || s.y > 656) s.vy = -s.vy;
    }
    SDL_SetRenderDrawColor(r, 240, 235, 220, 255);
    SDL_RenderClear(r);
    for (const Sprite& s : sprites) {
      SDL_Rect dst{static_cast<int>(s.x), static_cast<int>(s.y), 64, 64};
      SDL_RenderCopy(r, disc, nullptr, &dst);
    }
    SDL_RenderPresent(r);
    int64_t now = Now(CLOCK_MONOTONIC);
    if (firstPresent < 0) firstPresent = now;
    stats.push_back({static_cast<double>(Now(CLOCK_THREAD_CPUTIME_ID) - cpu0) / 1e6,
                     static_cast<double>(now - last) / 1e6});
    last = now;
  }
  if (!statsFile.empty()) {
    FILE* out = std::fopen(statsFile.c_str(), "w");
    if (!out) {
      std::fprintf(stderr, "minimal_sprites: cannot write %s\n", statsFile.c_str());
      return 1;
    }
    std::fprintf(out, "first_present_ns %lld\n", static_cast<long long>(firstPresent));
    long hwm = -1;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
      char line[256];
      while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld", &hwm) == 1) break;
      std::fclose(status);
    }
    std::fprintf(out, "vm_hwm_kb %ld\n", hwm);
    for (const Frame& f : stats) std::fprintf(out, "%.3f %.3f\n", f.cpu, f.wall);
    std::fclose(out);
  }
  SDL_DestroyTexture(disc);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
