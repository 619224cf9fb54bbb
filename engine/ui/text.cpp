/*
 * Renders text with SDL_ttf into a cached picture and draws it aligned in its rectangle. Each draw
 * compares the text, pixel size, wrap width, alignment, device and texture generation with those
 * of the cached picture, and renders again only when one differs. Fonts are shared by all texts,
 * one per pixel size. The picture is a texture, or a raster on the software renderer.
 */
#include "engine/ui/text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/render/draw2d.h"
#include "engine/render/render_device.h"
#include "engine/render/software_blit.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {

std::string FindFont() {
  std::vector<std::string> candidates;
  // Candidates are in order of preference: the environment variable, the game's own asset, then
  // system folders. The first that opens wins.
  if (const char* env = std::getenv("SUPERMARKET_FONT")) candidates.push_back(env);
  std::string asset = Paths::FindAsset("fonts/DejaVuSans-Bold.ttf");
  if (!asset.empty()) candidates.push_back(asset);
  candidates.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  candidates.push_back("/usr/share/fonts/TTF/DejaVuSans-Bold.ttf");
  candidates.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  for (auto& c : candidates)
    if (std::ifstream(c).good()) return c;
  return {};
}

// Fonts by pixel size, opened on first use and closed when the process ends.
struct Fonts {
  std::map<int, TTF_Font*> bySize;
  ~Fonts() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [px, f] : bySize)
      if (f) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
  }
};

TTF_Font* FontAt(int px) {
  static Fonts store;
  auto& fonts = store.bySize;
  static bool failed = false;
  // One failure is final: later calls return null at once, even for sizes already open, so a draw
  // on each frame does not repeat the error.
  if (failed) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
    failed = true;
    return nullptr;
  }
  // Clamped before the lookup, so requests for 600 and 700 share the entry for 512.
  px = std::max(1, std::min(px, 512));
  auto it = fonts.find(px);
  if (it != fonts.end()) return it->second;
  const std::string& file = Text::FontFile();
  if (file.empty()) {
    Log::Error("No font found for texts (install fonts-dejavu-core)");
    failed = true;
    return nullptr;
  }
  TTF_Font* f = TTF_OpenFont(file.c_str(), px);
  if (!f) {
    Log::Error("Cannot open font " + file + ": " + TTF_GetError());
    failed = true;
  }
  fonts[px] = f;
  return f;
}

}  // namespace

// The last rendered picture together with the inputs it was made from; at most one of texture and
// pixels is set.
struct Text::Cache {
  std::string text;
  int px = 0, wrap = 0, align = 0, generation = -1;
  RenderDevice* device = nullptr;
  SDL_Texture* texture = nullptr;
  std::unique_ptr<BlitRaster> pixels;  // on the software renderer, in place of the texture
  int w = 0, h = 0;
  bool made() const { return texture || pixels; }
  void release() {
    // Only while the device that made the texture is still the engine's.
    Engine* e = Engine::Current();
    if (texture && device && e && e->service<RenderDevice>() == device) SDL_DestroyTexture(texture);
    texture = nullptr;
    pixels.reset();
  }
};

const std::string& Text::FontFile() {
  // The search runs once; an empty result is kept as well.
  static const std::string file = FindFont();
  return file;
}

Text::Text() = default;

Text::~Text() {
  if (cache_) cache_->release();
}

void Text::OnDestroy() {
  // Frees the picture early; the destructor's second release then finds nothing left to free.
  if (cache_) cache_->release();
}

// Measures one unwrapped line at fontSize itself, so the result is in canvas units whatever the
// screen scale.
Vec2 Text::preferredSize() const {
  TTF_Font* f = FontAt(fontSize);
  if (!f || text.empty()) return {0, 0};
  int w = 0, h = 0;
  TTF_SizeUTF8(f, text.c_str(), &w, &h);
  return {float(w), float(h)};
}

void Text::draw(Draw2D& d, Color tint) {
  RectTransform* rt = rectTransform();
  Color col = color * tint;
  if (!rt || text.empty() || col.a <= 0) return;
  Canvas* canvas = rt->canvas();
  // Includes the device's pixel scale, so glyphs are rendered at the size they finally cover:
  // fontSize 24 at k 1.5 becomes 36 pixels.
  float k = (canvas ? canvas->scaleFactor() : 1.0f) * d.device().pixelScale();
  Rect r = rt->rect();
  int px = static_cast<int>(std::lround(fontSize * k));
  // At least 1, because SDL_ttf takes a wrap width of 0 to mean breaking only at newlines.
  int wrap = std::max(1, static_cast<int>(r.w * k));
  if (!cache_) cache_ = std::make_unique<Cache>();
  Cache& c = *cache_;
  int gen = d.device().textures().generation();
  // Only the column matters for rendering; the row just moves the finished block, so changing it
  // keeps the picture.
  int align = static_cast<int>(alignment) % 3;
  if (c.made() && (c.text != text || c.px != px || c.wrap != wrap || c.align != align ||
                   c.generation != gen || c.device != &d.device())) {
    // Destroys the texture only under the device and generation that made it; otherwise the
    // pointer is merely dropped.
    if (c.texture && c.generation == gen && c.device == &d.device()) SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
    c.pixels.reset();
  }
  if (!c.made()) {
    TTF_Font* f = FontAt(px);
    if (!f) return;
    TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                            : TTF_WRAPPED_ALIGN_RIGHT);
    // Rendered in white and coloured when drawn, so a colour change or fade needs no new picture.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(wrap));
    if (!s) return;
    if (d.device().software()) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      c.pixels = BlitRaster::FromSurface(argb);
      SDL_FreeSurface(argb);
    } else {
      c.texture = d.device().textures().upload(s);
    }
    c.w = s->w;
    c.h = s->h;
    SDL_FreeSurface(s);
    c.text = text;
    c.px = px;
    c.wrap = wrap;
    c.align = align;
    c.generation = gen;
    c.device = &d.device();
    // Nothing was made, so made() stays false and the next draw tries again.
    if (!c.made()) return;
  }
  // Place the text block in the rectangle by the alignment (local units, y-up).
  float w = c.w / k, h = c.h / k;
  int a = static_cast<int>(alignment);
  // Alignment counts row by row from the top left: 5 is column 2, row 1, so right and middle.
  int col3 = a % 3, row = a / 3;
  float x = col3 == 0 ? r.x : col3 == 1 ? r.x + (r.w - w) / 2 : r.x + r.w - w;
  // y is the block's lower edge and points up, so the top row subtracts the text height from the
  // rectangle's top.
  float y = row == 0 ? r.y + r.h - h : row == 1 ? r.y + (r.h - h) / 2 : r.y;
  // Leaves out the pixel scale: w and h were divided by the full k and are canvas units again.
  float sk = canvas ? canvas->scaleFactor() : 1.0f;
  Affine2 m = Affine2{sk, 0, 0, -sk, 0, Canvas::ScreenSize().y} * rt->localToCanvas();
  d.texture(c.texture, c.pixels.get(),
            {m.apply({x, y + h}), m.apply({x + w, y + h}), m.apply({x + w, y}), m.apply({x, y})}, col);
}

}  // namespace eng
