#pragma once
// The player inside the store's own sections: shelves with a picture list (both pages, the
// cart aisle's scrolling), the drinks machine (its number keys and the drag to the cart)
// and the ice-cream station.
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace autoplay {

// The pictures on the section's list that have no tick yet.
inline std::set<const eng::Sprite*> WantedPictures(SceneObject* panel) {
  std::set<const eng::Sprite*> wanted;
  SceneObject* list = ShownChild(panel, "Section Canvas/List Board/List");
  if (!list) return wanted;
  for (auto& ch : list->children()) {
    SceneObject* slot = ch.get();
    if (!slot->activeSelf() || !Picture(slot)) continue;
    if (slot->childCount() > 0 && slot->child(0)->activeSelf()) continue;
    wanted.insert(Picture(slot));
  }
  return wanted;
}

// Shelf items showing one of the wanted pictures, not cracked, that still take a press.
inline std::vector<SceneObject*> WantedOnShelf(SceneObject* panel,
                                               const std::set<const eng::Sprite*>& wanted) {
  std::vector<SceneObject*> out;
  EachShown(panel, [&](SceneObject* o) {
    if (o == panel || !Pressable(o) || HasChildNamed(o, "Crack")) return;
    auto* sr = o->getComponent<eng::SpriteRenderer>();
    if (sr && sr->enabled() && wanted.count(sr->sprite)) out.push_back(o);
  });
  return out;
}

inline Plan Player::lookShelf(SceneObject* panel) {
  auto wanted = WantedPictures(panel);
  if (wanted.empty()) return Wait();
  auto items = WantedOnShelf(panel, wanted);
  if (items.empty()) return Wait();
  // A press that did not take (the item still waits) is tried at other spots of its picture;
  // after that the child moves the view, where it can, so the item is away from the edge.
  bool aisle = ShownChild(panel, "Section Canvas/Aisle Forward") != nullptr;
  for (SceneObject* item : items) {
    int tries = item == tappedItem_ ? tappedTries_ : 0;
    if (aisle && tries >= 5) continue;
    if (auto p = SpotOn(item, tries, 40)) {
      tappedTries_ = item == tappedItem_ ? tappedTries_ + 1 : 1;
      tappedItem_ = item;
      return Tap(*p, 0.4);
    }
  }
  // Wanted but not on the screen: the other shelf page, or along the aisle.
  SceneObject* item = items.front();
  if (item == tappedItem_) tappedTries_ = 0;
  for (const char* name : {"Page Button 1", "Page Button 2"})
    if (SceneObject* b = ShownChild(panel, name); b && LocalScaleX(b) < 0.95f)
      if (auto p = TapIfReachable(b, 0.8)) return *p;
  auto at = OnScreen(item);
  bool forward = !at || at->x > kScreenW / 2;
  if (at && Inside(*at, 40)) forward = at->x > kScreenW / 2;  // on the screen, under something: to the middle
  SceneObject* arrow =
      ShownChild(panel, forward ? "Section Canvas/Aisle Forward" : "Section Canvas/Aisle Back");
  if (auto p = Reachable(arrow))
    return Hold(*p, 6, [item, forward] {
      auto q = OnScreen(item);
      return !q || (forward ? q->x < kScreenW / 2 + 120 : q->x > kScreenW / 2 - 120);
    });
  return Wait();
}

inline Plan Player::lookBeverages(SceneObject* panel) {
  SceneObject* machine = ShownChild(panel, "Machine");
  // A drink that has come out and takes a finger goes to the cart.
  SceneObject* cart = ShownChild(panel, "Section Cart");
  if (cart) {
    SceneObject* drink = nullptr;
    EachShown(machine, [&](SceneObject* o) {
      if (!drink && o->getComponent<eng::BoxCollider2D>() && Pressable(o) && o->parent() == machine &&
          o->getComponent<eng::SpriteRenderer>() && o->name() != "Press Area")
        drink = o;
    });
    if (drink)
      if (auto from = Reachable(drink, 4))
        return Drag(
            *from, [cart] { return OnScreen(cart); }, 18, 12);
  }
  auto wanted = WantedPictures(panel);
  if (wanted.empty()) return Wait();
  SceneObject* keypad = ShownChild(machine, "Keypad");
  SceneObject* key1 = keypad ? keypad->find("Key 1") : nullptr;
  if (Pressable(key1)) {
    // The number of the wanted drink is on the tag nearest to it.
    int number = -1;
    float best = std::numeric_limits<float>::max();
    for (auto& ch : machine->children()) {
      if (!ch->activeSelf() || !wanted.count(Picture(ch.get()))) continue;
      eng::Vec3 d = WorldPos(ch.get());
      for (auto& tag : machine->children()) {
        const std::string& n = tag->name();
        if (n.rfind("Number ", 0) != 0 || !tag->activeSelf()) continue;
        eng::Vec3 t = WorldPos(tag.get());
        float dist = std::hypot(t.x - d.x, t.y - d.y);
        if (dist < best) {
          best = dist;
          number = std::stoi(n.substr(7));
        }
      }
      break;
    }
    if (number < 0) return Wait();
    std::string want = std::to_string(number);
    SceneObject* display = ShownChild(panel, "Section Canvas/Display Text");
    std::string shown = TextOf(display);
    auto* text = display ? display->getComponent<eng::Text>() : nullptr;
    bool red = text && text->color.r > 0.9f && text->color.g < 0.1f;
    const char* key = nullptr;
    std::string keyName;
    if (red || (shown != want && !(want.rfind(shown, 0) == 0)))
      key = "Key Erase";
    else if (shown == want)
      key = "Key Enter";
    else
      keyName = "Key " + std::string(1, want[shown.size()]);
    if (key) keyName = key;
    if (auto p = TapIfReachable(keypad->find(keyName), 0.35)) return *p;
    return Wait();
  }
  if (auto p = TapIfReachable(machine->find("Press Area"), 0.6)) return *p;
  return Wait();
}

inline Plan Player::lookIcecream(SceneObject* panel) {
  if (ShownChild(panel, "Packing")) return Wait();
  if (SceneObject* next = ShownChild(panel, "Next Button"); next && LocalScaleX(next) > 0.5f)
    if (auto p = TapIfReachable(next, 0.6)) return *p;
  for (const char* name : {"Cup Grid", "Flavour Grid", "Sprinkle Grid"}) {
    SceneObject* grid = ShownChild(panel, name);
    if (!grid || LocalScaleY(grid) < 0.95f) continue;
    std::vector<SceneObject*> choices;
    for (auto& ch : grid->children())
      if (Pressable(ch.get()) && Reachable(ch.get())) choices.push_back(ch.get());
    if (!choices.empty()) return Tap(*Reachable(choices[Pick(static_cast<int>(choices.size()))]), 0.6);
  }
  if (auto p = TapIfReachable(ShownChild(panel, "Lever"), 0.6)) return *p;
  if (auto p = TapIfReachable(ShownChild(panel, "Sprinkle Machine"), 0.6)) return *p;
  return Wait();
}

}  // namespace autoplay
