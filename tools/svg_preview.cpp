// Draws an SVG the way the game will (SDL2_image's rasteriser) into a PNG, to look at new art
// before it goes into a scene. Transparent parts come out on a light grey checker.
//
//   g++ -std=c++20 tools/svg_preview.cpp $(pkg-config --cflags --libs sdl2 SDL2_image) -o svg_preview
//   ./svg_preview assets/art/play.svg play.png 256
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s IN.svg OUT.png [WIDTH]\n", argv[0]);
    return 2;
  }
  const int width = argc > 3 ? std::atoi(argv[3]) : 0;
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* art = in ? IMG_LoadSizedSVG_RW(in, width, 0) : nullptr;
  if (in) SDL_RWclose(in);
  if (!art) {
    std::fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, art->w, art->h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < out->h; y += 16)
    for (int x = 0; x < out->w; x += 16) {
      SDL_Rect r{x, y, 16, 16};
      Uint8 g = ((x + y) / 16) % 2 ? 0xDD : 0xF4;
      SDL_FillRect(out, &r, SDL_MapRGB(out->format, g, g, g));
    }
  SDL_BlitSurface(art, nullptr, out, nullptr);
  const int rc = IMG_SavePNG(out, argv[2]);
  std::printf("%s: %dx%d\n", argv[1], art->w, art->h);
  SDL_FreeSurface(out);
  SDL_FreeSurface(art);
  return rc == 0 ? 0 : 1;
}
