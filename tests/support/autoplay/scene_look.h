#pragma once
// What a child sees on the screen, read from the live scene: shown objects, their pictures,
// where they are on the reference screen, and whether something there takes a finger.
// The players decide from this only; they never read a section's list or a seed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/pointer.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace autoplay {

using eng::SceneObject;
using eng::Vec2;

constexpr float kScreenW = 1280, kScreenH = 720;

inline eng::Engine& Eng() { return *eng::Engine::Current(); }

// A shown object by its path from the active scene's root ("Sections/Section 3"), or null.
inline SceneObject* Shown(const std::string& path) {
  SceneObject* o = Eng().scenes().find(path);
  return o && o->activeInHierarchy() ? o : nullptr;
}
inline SceneObject* ShownChild(SceneObject* parent, const std::string& path) {
  if (!parent) return nullptr;
  SceneObject* o = parent->find(path);
  return o && o->activeInHierarchy() ? o : nullptr;
}

inline const eng::Sprite* Picture(SceneObject* o) {
  if (!o) return nullptr;
  if (auto* sr = o->getComponent<eng::SpriteRenderer>(); sr && sr->enabled()) return sr->sprite;
  if (auto* im = o->getComponent<eng::Image>(); im && im->enabled()) return im->sprite;
  return nullptr;
}
inline std::string PictureName(SceneObject* o) {
  const eng::Sprite* s = Picture(o);
  return s ? s->name() : std::string();
}
inline std::string TextOf(SceneObject* o) {
  auto* t = o ? o->getComponent<eng::Text>() : nullptr;
  return t ? t->text : std::string();
}

inline std::optional<Vec2> OnScreen(SceneObject* o) {
  if (!o) return std::nullopt;
  auto* locator = Eng().service<eng::ScreenLocator>();
  if (!locator) return std::nullopt;
  return locator->screenCenter(*o);
}
inline bool Inside(Vec2 p, float margin = 8) {
  return p.x >= margin && p.x <= kScreenW - margin && p.y >= margin && p.y <= kScreenH - margin;
}
// Where to put a finger on the object, when that place is on the screen.
inline std::optional<Vec2> Reachable(SceneObject* o, float margin = 8) {
  auto p = OnScreen(o);
  if (p && Inside(*p, margin)) return p;
  return std::nullopt;
}

// A collider that takes a press: shown, enabled, and not a trigger-only sensor of the game.
inline bool Pressable(SceneObject* o) {
  if (!o || !o->activeInHierarchy()) return false;
  for (auto* c : o->getComponents<eng::Collider2D>())
    if (c->enabled()) return true;
  if (auto* s = o->getComponent<eng::Selectable>(); s && s->isActiveAndEnabled() && s->isInteractable())
    return true;
  return false;
}

// Depth-first over the shown subtree.
inline void EachShown(SceneObject* root, const std::function<void(SceneObject*)>& f) {
  if (!root || !root->activeSelf()) return;
  f(root);
  for (auto& ch : root->children()) EachShown(ch.get(), f);
}
inline void EachShownInScene(const std::function<void(SceneObject*)>& f) {
  if (eng::Scene* s = Eng().scenes().active())
    for (auto& r : s->roots()) EachShown(r.get(), f);
  for (auto& r : Eng().scenes().kept().roots()) EachShown(r.get(), f);
}

// Everything on the screen that would take a finger now: colliders and UI controls.
struct LiveTarget {
  SceneObject* obj;
  Vec2 at;
};
inline std::vector<LiveTarget> LiveTargets() {
  std::vector<LiveTarget> out;
  EachShownInScene([&](SceneObject* o) {
    if (!Pressable(o)) return;
    if (auto p = Reachable(o)) out.push_back({o, *p});
  });
  return out;
}

// Points over the object's picture to try in turn when a press at the centre did not take
// (something else lies over that part): the centre, then towards each corner.
inline std::optional<Vec2> SpotOn(SceneObject* o, int attempt, float margin = 8) {
  auto* sr = o ? o->getComponent<eng::SpriteRenderer>() : nullptr;
  eng::Camera* cam = eng::Camera::main();
  if (!sr || !sr->sprite || !cam || attempt % 5 == 0) return Reachable(o, margin);
  static const float kAt[4][2] = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {-0.3f, 0.3f}, {0.3f, 0.3f}};
  const float* k = kAt[(attempt % 5) - 1];
  auto b = sr->bounds();
  Vec2 p = cam->worldToScreenPoint({b.center.x + k[0] * b.size.x, b.center.y + k[1] * b.size.y, 0});
  if (Inside(p, margin)) return p;
  return std::nullopt;
}

inline float LocalScaleX(SceneObject* o) { return o ? o->transform().localScale().x : 0; }
inline float LocalScaleY(SceneObject* o) { return o ? o->transform().localScale().y : 0; }
inline eng::Vec3 WorldPos(SceneObject* o) { return o ? o->transform().position() : eng::Vec3{}; }
inline bool HasChildNamed(SceneObject* o, const std::string& name) {
  for (auto& ch : o->children())
    if (ch->name() == name) return true;
  return false;
}

}  // namespace autoplay
