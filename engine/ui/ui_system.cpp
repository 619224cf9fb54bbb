/*
 * Draws the active canvases and routes pointer events to the controls on them. Drawing and hit
 * testing share the list from canvases(): draw walks it forwards and raycast backwards, so what is
 * painted last is the first to take a press. A first-finger press that hits a graphic claims the
 * pointer until it lifts or is cancelled, and later moves and the lift go to the control pressed
 * at the start, wherever the finger is by then.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/draw2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng {
namespace {

// The tint starts white again for every object, so a pressed button darkens graphics on its own
// object but not a label on a child.
void DrawTree(SceneObject* obj, Draw2D& d) {
  if (!obj->activeSelf()) return;
  Color tint = Color::white();
  if (auto* sel = obj->getComponent<Selectable>(); sel && sel->enabled()) tint = sel->stateTint();
  for (auto& c : obj->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->draw(d, tint);
  for (auto& ch : obj->children()) DrawTree(ch.get(), d);
}

// The last graphic in draw order under the point: the one drawn on top.
void HitTree(SceneObject* obj, Vec2 p, Graphic*& hit) {
  if (!obj->activeSelf()) return;
  for (auto& c : obj->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->raycastTarget)
      if (auto* rt = g->rectTransform(); rt && rt->containsScreenPoint(p)) hit = g;
  // Same visiting order as DrawTree; if the two walks differ, a press can land on a graphic hidden
  // under another.
  for (auto& ch : obj->children()) HitTree(ch.get(), p, hit);
}

// A disabled canvas is not listed but its children are still searched, so an enabled canvas below
// it becomes a root of its own.
void FindCanvases(SceneObject* obj, std::vector<Canvas*>& out) {
  if (!obj->activeSelf()) return;
  if (auto* c = obj->getComponent<Canvas>(); c && c->enabled()) {
    out.push_back(c);
    return;  // a nested canvas draws with its parent
  }
  for (auto& ch : obj->children()) FindCanvases(ch.get(), out);
}

// Climbs the parents, so a press on a label reaches the button around it. A control that is
// enabled but not interactable still ends the climb; callers check isInteractable() themselves.
Selectable* SelectableOf(Graphic* g) {
  for (SceneObject* o = g ? &g->gameObject() : nullptr; o; o = o->parent())
    if (auto* s = o->getComponent<Selectable>(); s && s->enabled()) return s;
  return nullptr;
}

}  // namespace

UISystem::UISystem(Engine& engine) : engine_(engine) {}
UISystem::~UISystem() { engine_.removePointerHandler(this); }

UISystem* UISystem::Get() {
  Engine* e = Engine::Current();
  return e ? e->service<UISystem>() : nullptr;
}

std::vector<Canvas*> UISystem::canvases() const {
  std::vector<Canvas*> out;
  if (Scene* s = engine_.scenes().active())
    for (auto& r : s->roots()) FindCanvases(r.get(), out);
  for (auto& r : engine_.scenes().kept().roots()) FindCanvases(r.get(), out);
  // Stable, so canvases of equal order keep the order they were found in: scene canvases with
  // orders 0 and 5 and a kept one with 0 come out as scene 0, kept 0, scene 5.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void UISystem::draw(Draw2D& d) {
  for (Canvas* c : canvases()) DrawTree(&c->gameObject(), d);
}

Graphic* UISystem::raycast(Vec2 p) const {
  auto list = canvases();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    Graphic* hit = nullptr;
    HitTree(&(*it)->gameObject(), p, hit);
    if (hit) return hit;
  }
  return nullptr;
}

bool UISystem::pointerOverUI() const { return raycast(engine_.input().pointerPosition()) != nullptr; }

Selectable* UISystem::pressableAt(Vec2 screen) const {
  Selectable* s = SelectableOf(raycast(screen));
  return s && s->isInteractable() ? s : nullptr;
}

bool UISystem::handlePointer(const PointerEvent& e) {
  if (e.finger != 0) {
    // The UI follows the first finger only; another finger's press on it is still not the
    // world's (the press relays ask pressOverUI()).
    if (e.phase == PointerPhase::Down) pressOverUI_ = raycast(e.screen) != nullptr;
    return false;
  }
  lastPointer_ = e.screen;
  switch (e.phase) {
    case PointerPhase::Down: {
      Graphic* g = raycast(e.screen);
      ownsPointer_ = pressOverUI_ = g != nullptr;
      pressed_ = nullptr;
      if (!g) {
        selected_ = nullptr;  // a press beside the UI deselects, as a press on a plain graphic does
        return false;
      }
      Selectable* s = SelectableOf(g);
      if (s && s->isInteractable()) {
        selected_ = &s->gameObject();
        pressed_ = s;
        s->pointerDown(e.screen);
      } else {
        selected_ = nullptr;
      }
      // Taken even without a usable control, so a plain panel or a greyed-out button keeps the
      // press from the world.
      return true;
    }
    case PointerPhase::Move:
      // A press that began beside the UI stays the world's, even when it is dragged over a
      // graphic.
      if (!ownsPointer_) return false;
      if (Selectable* s = pressed_.get()) s->pointerDrag(e.screen);
      return true;
    case PointerPhase::Up: {
      if (!ownsPointer_) return false;
      ownsPointer_ = false;
      if (Selectable* s = pressed_.get()) {
        // Cleared before the call, so a pointerUp that leads back into cancelPointers() cannot
        // release the control twice.
        pressed_ = nullptr;
        s->pointerUp(e.screen, SelectableOf(raycast(e.screen)) == s);
      }
      return true;
    }
  }
  return false;
}

std::optional<Vec2> UISystem::screenCenter(SceneObject& obj) {
  if (auto* rt = obj.getComponent<RectTransform>(); rt && rt->canvas()) return rt->screenCenter();
  return fallback_ ? fallback_->screenCenter(obj) : std::nullopt;
}

void UISystem::cancelPointers() {
  ownsPointer_ = false;
  if (Selectable* s = pressed_.get()) {
    pressed_ = nullptr;
    s->pointerUp(lastPointer_, false);  // let go without a click
  }
}

// Unlike cancelPointers(), this drops the press without calling pointerUp on the control.
void UISystem::beforeSceneUnload() {
  pressed_ = nullptr;
  ownsPointer_ = pressOverUI_ = false;
}

}  // namespace eng
