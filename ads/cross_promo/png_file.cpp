#include "ads/cross_promo/png_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <memory>

#include "ads/cross_promo/picture_check.h"
#include "engine/core/paths.h"

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Decodes only the format the header named, at the size it declared (an SVG is rasterised
// at exactly that size, whatever its drawing says inside).
Surface Decode(const std::string& bytes, std::string& error) {
  PictureHeader header;
  if (!CheckOutsidePicture(bytes, header, error)) return nullptr;
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!in) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Surface* s = nullptr;
  switch (header.format) {
    case PictureFormat::Png:
      s = IMG_LoadTyped_RW(in, 0, "PNG");
      break;
    case PictureFormat::Jpeg:
      s = IMG_LoadTyped_RW(in, 0, "JPG");
      break;
    case PictureFormat::Svg:
      s = IMG_LoadSizedSVG_RW(in, header.width, header.height);
      break;
  }
  SDL_RWclose(in);
  if (!s) {
    error = std::string("not a picture: ") + IMG_GetError();
    return nullptr;
  }
  if (s->w != header.width || s->h != header.height) {
    SDL_FreeSurface(s);
    error = "the picture's size differs from its header";
    return nullptr;
  }
  return Surface(s);
}

// An SDL stream that appends what is written to a string.
SDL_RWops* StringWriter(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* c) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
    // Only "where am I" is asked of a stream that is written front to back.
    auto* s = static_cast<std::string*>(c->hidden.unknown.data1);
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END))
      return static_cast<Sint64>(s->size());
    return SDL_SetError("not seekable");
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
    static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
    return n;
  };
  rw->close = [](SDL_RWops* c) -> int {
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
}

}  // namespace

void PrepareDecoders() {
  static bool ready = [] { return IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) != 0; }();
  (void)ready;
}

bool DecodeToPng(const std::string& bytes, std::string& png, std::string& error) {
  Surface s = Decode(bytes, error);
  if (!s) return false;
  png.clear();
  SDL_RWops* out = StringWriter(png);
  if (!out || IMG_SavePNG_RW(s.get(), out, 1) != 0 || png.empty()) {
    error = std::string("cannot encode the picture: ") + IMG_GetError();
    return false;
  }
  return true;
}

bool WritePictureAsPng(const std::string& bytes, const std::string& path, std::string& error) {
  std::string png;
  if (!DecodeToPng(bytes, png, error)) return false;
  return eng::Paths::WriteFileAtomic(path, png, &error);
}

bool CachedPngIsGood(const std::string& bytes, std::string& error) {
  if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
    error = "not a PNG file";
    return false;
  }
  // The files are ours and end with the end chunk; without it the rest may be lost too.
  static const std::string kEnd("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
  if (bytes.size() < kEnd.size() || bytes.compare(bytes.size() - kEnd.size(), kEnd.size(), kEnd) != 0) {
    error = "the file is cut short";
    return false;
  }
  return Decode(bytes, error) != nullptr;
}
