// Draws the game's SVG icon at one square size into a PNG with its transparency kept, for the
// desktop's icon theme (one file per size, as the hicolor theme wants).
//
//   make_icon assets/art/icon.svg out/48.png 48
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s IN.svg OUT.png SIZE\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[3]);
  if (size < 8 || size > 4096) {
    std::fprintf(stderr, "%s: size %s is not from 8 to 4096\n", argv[0], argv[3]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* art = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
  if (in) SDL_RWclose(in);
  if (!art) {
    std::fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  int rc = 1;
  if (art->w != size || art->h != size) {
    std::fprintf(stderr, "%s: drawn %dx%d, not square %d\n", argv[1], art->w, art->h, size);
  } else {
    rc = IMG_SavePNG(art, argv[2]) == 0 ? 0 : 1;
    if (rc) std::fprintf(stderr, "%s: %s\n", argv[2], IMG_GetError());
  }
  SDL_FreeSurface(art);
  return rc;
}
