/*
 * Turns trees of scene objects into one flat back-to-front list of renderers. Collect walks each
 * tree into a nested list where an enabled sorting group is one item holding its subtree;
 * SortAndFlatten then sorts each nesting level on its own and writes the renderers out depth
 * first. Layer names become numbers through one process-wide list. SortPlacesOf finds the same
 * nesting for a single object by climbing its parents.
 */
#include "engine/render/sorting.h"

#include <algorithm>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"

namespace eng {
namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> l{"Default", "Drag"};
  return l;
}
std::set<std::string, std::less<>>& Warned() {
  static std::set<std::string, std::less<>> w;
  return w;
}
}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

void SortingLayers::Set(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  Layers() = std::move(names);
  // A name already reported under the old list can be reported again under the new one.
  Warned().clear();
}

void SortingLayers::Reset() { Set({"Default", "Drag"}); }

bool SortingLayers::Exists(std::string_view name) {
  for (auto& n : Layers())
    if (n == name) return true;
  return false;
}

int SortingLayers::Value(std::string_view name) {
  const auto& l = Layers();
  int def = 0;
  for (size_t i = 0; i < l.size(); ++i) {
    if (l[i] == name) return static_cast<int>(i);
    // Remembered on the way, so an unknown name needs no second pass: with {"Background",
    // "Default", "Items"}, "Items" gives 2 and an undeclared name gives 1.
    if (l[i] == "Default") def = static_cast<int>(i);
  }
  if (!Warned().count(name)) {
    Warned().insert(std::string(name));
    Log::Error("Sorting layer \"" + std::string(name) + "\" is not declared; drawn as \"Default\"");
  }
  return def;
}

void SortingLayerSettings::Awake() {
  // An empty list leaves the layers already in force untouched.
  if (!layers.empty()) SortingLayers::Set(layers);
}

bool DrawsBefore(const SortLevel& a, const SortLevel& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  return a.z > b.z;  // farther from the camera first
}

namespace {
SortingGroup* GroupOn(const SceneObject& obj) {
  for (auto& c : obj.components())
    if (auto* g = dynamic_cast<SortingGroup*>(c.get()); g && g->enabled()) return g;
  return nullptr;
}
}  // namespace

std::vector<SortPlace> SortPlacesOf(const SceneObject& obj) {
  std::vector<SortPlace> places;
  // Climbs from the object to its root, so inserting at the front leaves the outermost group
  // first. An object with its own group gets two places: the group's, then its own.
  for (const SceneObject* o = &obj; o; o = o->parent())
    if (SortingGroup* g = GroupOn(*o))
      places.insert(
          places.begin(),
          {{SortingLayers::Value(g->sortingLayerName), g->sortingOrder, o->transform().position().z}, o});
  SortLevel own;
  if (auto* r = obj.getComponent<SpriteRenderer>())
    own = {SortingLayers::Value(r->sortingLayerName), r->sortingOrder, 0};
  own.z = obj.transform().position().z;
  places.push_back({own, &obj});
  return places;
}

namespace {
struct Item {
  SortLevel level;
  int seq = 0;
  Renderer* renderer = nullptr;  // null for a group
  std::vector<Item> children;
};

void Collect(SceneObject* obj, std::vector<Item>& list, std::vector<SpriteMask*>& masks, int& seq) {
  // An inactive object hides its whole subtree, masks included.
  if (!obj->activeSelf()) return;
  std::vector<Item>* into = &list;
  if (SortingGroup* group = GroupOn(*obj)) {
    Item gi;
    gi.level = {SortingLayers::Value(group->sortingLayerName), group->sortingOrder,
                obj->transform().position().z};
    // Numbers are handed out in tree order, parents before children, and settle ties in
    // SortAndFlatten.
    gi.seq = seq++;
    list.push_back(std::move(gi));
    into = &list.back().children;
  }
  for (auto& c : obj->components()) {
    Component* comp = c.get();
    if (!comp->enabled()) continue;
    if (auto* r = dynamic_cast<Renderer*>(comp)) {
      Item it;
      it.level = {SortingLayers::Value(r->sortingLayerName), r->sortingOrder, obj->transform().position().z};
      it.seq = seq++;
      it.renderer = r;
      into->push_back(std::move(it));
    } else if (auto* m = dynamic_cast<SpriteMask*>(comp)) {
      masks.push_back(m);
    }
  }
  // Nothing else grows `list` while the subtree is collected, so `into` stays valid.
  for (auto& ch : obj->children()) Collect(ch.get(), *into, masks, seq);
}

void SortAndFlatten(std::vector<Item>& items, std::vector<Renderer*>& out) {
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (DrawsBefore(a.level, b.level)) return true;
    if (DrawsBefore(b.level, a.level)) return false;
    return a.seq < b.seq;
  });
  // A group's renderers come out together at the group's place: one of order 50 inside a group of
  // order 1 still draws under a sibling of order 2 on the same layer. A group without renderers
  // adds nothing.
  for (auto& it : items) {
    if (it.renderer)
      out.push_back(it.renderer);
    else
      SortAndFlatten(it.children, out);
  }
}
}  // namespace

void BuildDrawList(const std::vector<SceneObject*>& roots, DrawList& out) {
  out.renderers.clear();
  out.masks.clear();
  std::vector<Item> items;
  int seq = 0;
  for (SceneObject* r : roots) Collect(r, items, out.masks, seq);
  SortAndFlatten(items, out.renderers);
}

void BuildDrawList(Engine& engine, DrawList& out) {
  std::vector<SceneObject*> roots;
  if (Scene* s = engine.scenes().active())
    for (auto& r : s->roots()) roots.push_back(r.get());
  // Kept objects are collected after the scene's, so at equal layer, order and z they draw on top.
  for (auto& r : engine.scenes().kept().roots()) roots.push_back(r.get());
  BuildDrawList(roots, out);
}

}  // namespace eng
