#include "ads/cross_promo/png_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>

bool WritePictureAsPng(const std::string& bytes, const std::string& path, std::string& error) {
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surface = in ? IMG_Load_RW(in, 1) : nullptr;
  if (!surface) {
    error = std::string("not a picture: ") + IMG_GetError();
    return false;
  }
  std::string tmp = path + ".tmp";
  bool ok = IMG_SavePNG(surface, tmp.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok) {
    error = std::string("cannot write ") + tmp + ": " + IMG_GetError();
    std::remove(tmp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    error = "cannot rename " + tmp + ": " + ec.message();
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}
