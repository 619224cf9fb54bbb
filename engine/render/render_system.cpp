#include "engine/render/render_system.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "engine/core/background_jobs.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw2d.h"
#include "engine/render/mask_compositor.h"
#include "engine/render/particle_system.h"
#include "engine/render/raster_files.h"
#include "engine/render/render_device.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_cache.h"

namespace eng {
namespace {

const Sprite* ParticleDot() {
  static const Sprite* dot = Sprite::FromBytes(
      "ParticleDot",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><defs><radialGradient id=\"g\">"
      "<stop offset=\"0\" stop-color=\"#fff\" stop-opacity=\"1\"/><stop offset=\"0.5\" stop-color=\"#fff\" "
      "stop-opacity=\"0.8\"/><stop offset=\"1\" stop-color=\"#fff\" "
      "stop-opacity=\"0\"/></radialGradient></defs>"
      "<circle cx=\"32\" cy=\"32\" r=\"32\" fill=\"url(#g)\"/></svg>");
  return dot;
}

// World corners (lower-left, lower-right, upper-right, upper-left) to the screen order Draw2D
// takes (the picture's top-left, top-right, bottom-right, bottom-left).
std::array<Vec2, 4> ToScreen(const Affine2& cam, const std::array<Vec2, 4>& w) {
  return {cam.apply(w[3]), cam.apply(w[2]), cam.apply(w[1]), cam.apply(w[0])};
}

std::array<Vec2, 4> MaskCorners(const SpriteMask& m) {
  Vec2 size = m.sprite->worldSize(), pv = m.sprite->pivot();
  float x0 = -pv.x * size.x, x1 = (1 - pv.x) * size.x, y0 = -pv.y * size.y, y1 = (1 - pv.y) * size.y;
  Affine2 t = m.transform().worldMatrix();
  return {t.apply({x0, y0}), t.apply({x1, y0}), t.apply({x1, y1}), t.apply({x0, y1})};
}

// The edge rows and columns of an upright picture drawn on out to the screen's edges (eight
// bands: sides and corners), each sampling the picture a pixel and a half inside its edge: the
// outermost pixels of a raster can be partly clear where the picture's size is not whole.
void ExtendEdges(Draw2D& d, const Sprite* s, const std::array<Vec2, 4>& q, Color tint) {
  float x0 = q[0].x, y0 = q[0].y, x1 = q[2].x, y1 = q[2].y;
  bool upright = std::fabs(q[1].y - y0) < 0.01f && std::fabs(q[3].x - x0) < 0.01f && x1 > x0 && y1 > y0;
  float W = float(Screen::width()), H = float(Screen::height());
  if (!upright || (x0 <= 0 && y0 <= 0 && x1 >= W && y1 >= H)) return;
  float ps = d.device().pixelScale();
  Vec2 raster{(x1 - x0) * ps, (y1 - y0) * ps};
  float eu = 1.5f / std::max(1.0f, raster.x), ev = 1.5f / std::max(1.0f, raster.y);
  const float xs[4] = {std::min(0.0f, x0), x0, x1, std::max(W, x1)};
  const float ys[4] = {std::min(0.0f, y0), y0, y1, std::max(H, y1)};
  const float us[3][2] = {{eu, eu}, {0, 1}, {1 - eu, 1 - eu}};
  const float vs[3][2] = {{ev, ev}, {0, 1}, {1 - ev, 1 - ev}};
  std::vector<Vec2> pos, uvs;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      if ((r == 1 && c == 1) || xs[c + 1] <= xs[c] || ys[r + 1] <= ys[r]) continue;
      const Vec2 p[4] = {{xs[c], ys[r]}, {xs[c + 1], ys[r]}, {xs[c + 1], ys[r + 1]}, {xs[c], ys[r + 1]}};
      const Vec2 t[4] = {
          {us[c][0], vs[r][0]}, {us[c][1], vs[r][0]}, {us[c][1], vs[r][1]}, {us[c][0], vs[r][1]}};
      for (int i : {0, 1, 2, 0, 2, 3}) {
        pos.push_back(p[i]);
        uvs.push_back(t[i]);
      }
    }
  d.spriteTriangles(s, pos, uvs, tint, raster / ps);
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderDevice> device)
    : engine_(engine), device_(std::move(device)) {
  if (device_) masks_ = std::make_unique<MaskCompositor>(*device_);
  // In a window a zoom or punch that comes to rest has its new size made on the worker, so a
  // screenful is never rasterised inside a frame; headless runs make it at once, in step.
  if (device_ && !device_->headless())
    device_->textures().setMaker(
        [this](std::shared_ptr<TextureCache::Job> job) { makeOnWorker(std::move(job)); });
  // Raster files are written on the worker: the street's is ten megabytes.
  if (device_ && device_->textures().keepsFiles()) {
    Engine* e = &engine_;
    uint64_t budget = device_->textures().files()->maxBytes();
    device_->textures().setFileWriter([e, budget](std::string path, std::shared_ptr<SDL_Surface> argb) {
      BackgroundJobs::Of(*e).run(
          [path = std::move(path), argb = std::move(argb), budget]() mutable -> BackgroundJobs::Done {
            std::string error;
            bool written = RasterFiles::Write(path, argb.get(), &error, budget);
            argb.reset();  // freed here, on the worker, as soon as it is written
            if (written) return {};
            return [path, error] { Log::Error("Cannot keep a raster in " + path + ": " + error); };
          });
    });
  }
}

RenderSystem::~RenderSystem() {
  engine_.removePointerHandler(this);
  masks_.reset();
  device_.reset();
}

int RenderSystem::maskCompositions() const { return masks_ ? masks_->compositions() : 0; }

void RenderSystem::addOverlay(Overlay overlay, int order) {
  overlays_.emplace_back(order, std::move(overlay));
  std::stable_sort(overlays_.begin(), overlays_.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

void RenderSystem::renderFrame(bool toShow) {
  if (!device_ || !device_->renderer()) return;
  if (sceneChanged_) {
    sceneChanged_ = false;
    held_ = holdForNewScene();
    heldFrames_ = 0;
  }
  if (held_ && toShow) {
    held_ = BackgroundJobs::Of(engine_).pending() > 0 && ++heldFrames_ <= kHoldFrames;
    if (held_) return;  // the last frame stays on screen
  }
  device_->textures().setFrame(++frames_);
  // A frame drawn to be read back makes a size come to rest at once, as headless frames do, so
  // it never shows a stand-in of another size.
  device_->textures().setMakerOn(toShow);
  Camera* cam = Camera::main();
  Color bg = cam ? cam->backgroundColor : Color(0, 0, 0, 1);
  Draw2D d(*device_);
  BuildDrawList(engine_, list_);
  // Drawing starts from the last picture that covers the whole output opaquely (a section's
  // backdrop over the street): nothing before it would show, the clear included.
  std::optional<size_t> cover = cam ? lastCover(d, cam->worldToScreenMatrix()) : std::nullopt;
  // The whole output, bars of odd shapes and the rounding of the fit included: never black.
  if (!cover) d.clear(bg);

  if (cam) {
    Affine2 m = cam->worldToScreenMatrix();
    std::vector<MaskShape> shapes;
    for (SpriteMask* mask : list_.masks)
      if (mask->sprite) shapes.push_back({mask->sprite, ToScreen(m, MaskCorners(*mask)), mask->alphaCutoff});
    // In a window a mask's surface is asked for every frame, not only when a masked picture is
    // composed again: it is made on the worker as soon as the mask shows, and kept while it does,
    // so a picture that starts moving against it (a drink sent out) never waits for it.
    if (!device_->headless())
      for (const MaskShape& shape : shapes)
        device_->textures().surface(
            shape.sprite, MaskCompositor::RasterSize(shape.sprite, shape.corners, device_->pixelScale()));
    for (size_t i = cover.value_or(0); i < list_.renderers.size(); ++i) {
      Renderer* rend = list_.renderers[i];
      if (auto* sr = dynamic_cast<SpriteRenderer*>(rend)) {
        if (!sr->sprite || sr->color.a <= 0) continue;
        auto q = ToScreen(m, sr->worldCorners());
        if (cover && i == *cover) {
          drawCover(d, *sr, q);
          continue;
        }
        if (sr->maskInteraction == SpriteMaskInteraction::None) {
          if (sr->extendToScreenEdges) ExtendEdges(d, sr->sprite, q, sr->color);
          d.sprite(sr->sprite, q, sr->color);
        } else if (shapes.empty()) {
          // No mask in the scene: nothing is inside one.
          if (sr->maskInteraction == SpriteMaskInteraction::VisibleOutsideMask)
            d.sprite(sr->sprite, q, sr->color);
        } else {
          masks_->draw(sr->handle(), sr->sprite, q, sr->color, shapes,
                       sr->maskInteraction == SpriteMaskInteraction::VisibleInsideMask);
        }
      } else if (auto* ps = dynamic_cast<ParticleSystem*>(rend)) {
        for (const Particle& p : ps->particles()) {
          const Sprite* s = ps->particleSprite(p);
          d.sprite(s ? s : ParticleDot(), ToScreen(m, ps->particleCorners(p)), ps->particleColor(p));
        }
      }
    }
  }
  if (!cover) kept_ = {};
  masks_->endFrame();
  for (auto& [order, overlay] : overlays_) overlay(d);
  device_->drawnTiles().stop();
}

void RenderSystem::drawCover(Draw2D& d, SpriteRenderer& sr, const std::array<Vec2, 4>& q) {
  // A backdrop drawn from the same raster where it was last frame, on the same target, only
  // needs putting back where the last frame drew over it; the rest of the target still holds
  // its pixels.
  RenderDevice::SoftwareView v;
  KeptCover now;
  now.raster = d.drawnRaster(sr.sprite, q);
  if (now.raster && device_->softwareView(v)) {
    auto* t = static_cast<SDL_Surface*>(v.target);
    now = {now.raster, sr.sprite, q, sr.color, t, t->pixels, t->w, t->h, v.x, v.y, v.scale};
  } else {
    now = {};
  }
  bool same = now.raster && now == kept_;
  if (same) {
    ++coversKept_;
    for (BlitRect r : device_->drawnTiles().runs()) {
      d.clipTo(r);
      d.sprite(sr.sprite, q, sr.color);
    }
    d.unclip();
  } else {
    if (sr.extendToScreenEdges) ExtendEdges(d, sr.sprite, q, sr.color);
    d.sprite(sr.sprite, q, sr.color);
  }
  kept_ = now;
  if (now.raster) device_->drawnTiles().start(now.w, now.h);
}

std::optional<size_t> RenderSystem::lastCover(Draw2D& d, const Affine2& cam) {
  for (size_t i = list_.renderers.size(); i-- > 0;) {
    auto* sr = dynamic_cast<SpriteRenderer*>(list_.renderers[i]);
    if (!sr || !sr->sprite || sr->color.a < 1 || sr->maskInteraction != SpriteMaskInteraction::None) continue;
    auto q = ToScreen(cam, sr->worldCorners());
    // Cheap first: its corners lie around the whole reference screen.
    float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
    float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
    if (x0 > 0 || y0 > 0 || x1 < float(Screen::width()) || y1 < float(Screen::height())) continue;
    if (d.coversOutput(sr->sprite, q, sr->color)) return i;
  }
  return std::nullopt;
}

std::optional<Vec2> RenderSystem::screenCenter(SceneObject& obj) {
  Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  if (auto* sr = obj.getComponent<SpriteRenderer>(); sr && sr->sprite)
    return cam->worldToScreenPoint(sr->bounds().center);
  return cam->worldToScreenPoint(obj.transform().position());
}

bool RenderSystem::handlePointer(const PointerEvent& e) {
  // A press off the shown screen (a bar beside an odd-shaped output, or a point past the edge)
  // touches nothing, and the rest of that finger's press is dropped with it.
  size_t f = static_cast<size_t>(std::max(0, e.finger));
  if (f >= offscreenPress_.size()) offscreenPress_.resize(f + 1, false);
  if (e.phase == PointerPhase::Down)
    offscreenPress_[f] = !(e.screen.x >= 0 && e.screen.y >= 0 && e.screen.x < Screen::width() &&
                           e.screen.y < Screen::height());
  bool drop = offscreenPress_[f];
  if (e.phase == PointerPhase::Up) offscreenPress_[f] = false;
  return drop;
}

int RenderSystem::preparePictures(SceneObject& root, bool hiddenToo) {
  if (!device_ || !device_->renderer()) return 0;
  float ps = device_->pixelScale();
  std::vector<Picture> pictures, composed;  // composed: masked pictures and masks, as surfaces
  if (Camera* cam = Camera::main()) {
    Affine2 m = cam->worldToScreenMatrix();
    for (SpriteRenderer* sr : root.getComponentsInChildren<SpriteRenderer>(hiddenToo)) {
      if (!sr->sprite) continue;
      auto q = ToScreen(m, sr->worldCorners());
      if (sr->maskInteraction != SpriteMaskInteraction::None)
        composed.push_back({sr->sprite, MaskCompositor::RasterSize(sr->sprite, q, ps)});
      else
        pictures.push_back({sr->sprite, {(q[1] - q[0]).length() * ps, (q[3] - q[0]).length() * ps}});
    }
    for (SpriteMask* mask : root.getComponentsInChildren<SpriteMask>(hiddenToo))
      if (mask->sprite)
        composed.push_back(
            {mask->sprite, MaskCompositor::RasterSize(mask->sprite, ToScreen(m, MaskCorners(*mask)), ps)});
  }
  for (auto& find : finders_) find(root, ps, hiddenToo, pictures);
  TextureCache& cache = device_->textures();
  std::set<std::pair<uint64_t, int>> asked;
  int sent = 0;
  std::set<std::pair<uint64_t, int>> askedSurfaces;
  for (bool surface : {false, true})
    for (auto& [sprite, size] : surface ? composed : pictures) {
      auto job = std::make_shared<TextureCache::Job>();
      if (!cache.plan(sprite, size, *job, surface) ||
          !(surface ? askedSurfaces : asked).insert({job->sprite, job->key}).second)
        continue;
      ++sent;
      makeOnWorker(std::move(job));
    }
  return sent;
}

void RenderSystem::makeOnWorker(std::shared_ptr<TextureCache::Job> job) {
  // The device outlives the worker's answers: both go with the engine, the jobs first.
  RenderDevice* device = device_.get();
  int generation = device->textures().generation();
  BackgroundJobs::Of(engine_).run([job, device, generation]() -> BackgroundJobs::Done {
    auto made = std::make_shared<TextureCache::Made>(TextureCache::Make(*job));
    return [job, made, device, generation] {
      if (device->textures().generation() == generation) device->textures().adopt(*job, std::move(*made));
    };
  });
}

bool RenderSystem::holdForNewScene() {
  Scene* scene = engine_.scenes().active();
  if (!scene || frames_ == 0 || device_->headless()) return false;
  int sent = 0;
  for (auto& root : scene->roots())
    if (root->activeSelf()) sent += preparePictures(*root, false);
  return sent > 0;
}

void RenderSystem::endOfFrame() {
  // Also at once past the budget: a zoom or a masked picture's steps can make many rasters in
  // half a second.
  if (device_ && (frames_ % 30 == 0 || device_->textures().bytes() > device_->textures().budget()))
    device_->textures().trim();
}

void RenderSystem::beforeSceneUnload() { sceneChanged_ = true; }

void RenderSystem::onTargetsReset() {
  if (masks_) masks_->dropTextures();
  if (device_) device_->onTargetsReset();
}

}  // namespace eng
