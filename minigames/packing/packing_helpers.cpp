/*
 * Wraps common engine calls so that a missing audio manager, object or component leads to no
 * action or a null result instead of a crash. The number readers stack: ParseInt adds an output
 * value and an error line to the strict test in WholeNumber. No function here keeps state of its
 * own, though SfxPitched leaves its pitch on the sound sources.
 */
#include "minigames/packing/packing_helpers.h"

#include <charconv>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sorting.h"
#include "feedback/audio_manager.h"

namespace packing {

void Sfx(const std::string& name) {
  if (AudioManager* a = AudioManager::instance.get()) a->Play(name);
}

void SfxPitched(const std::string& name, float pitch) {
  AudioManager* a = AudioManager::instance.get();
  if (!a) return;
  for (Sound& s : a->sounds)
    if (s.name == name && s.source) s.source->pitch = pitch;
  a->Play(name);
}

void Show(eng::SceneObject* obj, bool shown) {
  if (obj) obj->setActive(shown);
}

eng::SpriteRenderer* RendererOf(eng::SceneObject* obj) {
  return obj ? obj->getComponent<eng::SpriteRenderer>() : nullptr;
}

void SetGroupOrder(eng::SceneObject* obj, int order) {
  if (!obj) return;
  if (auto* g = obj->getComponent<eng::SortingGroup>())
    g->sortingOrder = order;
  else
    eng::Log::Error("Packing: " + obj->path() + " has no sorting group");
}

void AddTriggerBox(eng::SceneObject& obj) {
  auto* box = obj.addComponent<eng::BoxCollider2D>();
  box->isTrigger = true;
  auto* r = obj.getComponentInChildren<eng::SpriteRenderer>();
  if (!r || !r->sprite) return;
  eng::Vec2 size = r->sprite->worldSize();
  // A picture on a child is measured at that child's scale.
  eng::Vec3 k = &r->gameObject() == &obj ? eng::Vec3{1, 1, 1} : r->transform().localScale();
  // A 2 x 1 picture on a child scaled by 0.5 gives a 1 x 0.5 box.
  box->size = {size.x * k.x, size.y * k.y};
}

std::optional<int> WholeNumber(const std::string& text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so the end test refuses "12kg"; the
  // error code refuses empty text and numbers too big for an int. "-5" passes.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

bool ParseInt(const std::string& text, int& out, const char* what) {
  if (std::optional<int> v = WholeNumber(text)) {
    // Written on success alone, so the caller's value survives a failed read.
    out = *v;
    return true;
  }
  eng::Log::Error(std::string("Packing: ") + what + " \"" + text + "\" is not a whole number");
  return false;
}

std::string VecText(eng::Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}

}  // namespace packing
