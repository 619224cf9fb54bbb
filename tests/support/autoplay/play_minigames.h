#pragma once
// The player in the mini-games: the candy factory's buttons, the fruit conveyor and the
// packing station (the bag from the wrapping machine, the fruit into it, the label).
#include <cmath>
#include <limits>
#include <string>

namespace autoplay {

// A done button on a winning panel that shows (candy: the panel's image is switched on).
inline std::optional<Plan> TapDone(SceneObject* panel) {
  if (!panel || !panel->activeInHierarchy()) return std::nullopt;
  auto* image = panel->getComponent<eng::Image>();
  if (image && !image->enabled()) return std::nullopt;
  SceneObject* done = panel->find("Done Button");
  if (!done || !Pressable(done)) return std::nullopt;
  if (auto at = Reachable(done)) {
    Gesture g;
    g.kind = Gesture::Tap;
    g.from = *at;
    return Plan{g, 1.0};
  }
  return std::nullopt;
}

inline Plan Player::lookCandy(SceneObject* panel) {
  if (auto p = TapDone(panel->find("Candy Canvas/Winning Panel"))) return *p;
  SceneObject* factory = ShownChild(panel, "Candy Factory");
  SceneObject* outlet = ShownChild(factory, "Candy Machine/Outlet");
  SceneObject* buttons = ShownChild(panel, "Candy Canvas/Candy Buttons");
  SceneObject* conveyor = ShownChild(factory, "Conveyor");
  if (!outlet || !buttons || !conveyor) return Wait();
  // The tube coming under the outlet next: candies fall for a moment, the belt moves right.
  float ox = WorldPos(outlet).x;
  SceneObject* tube = nullptr;
  float best = std::numeric_limits<float>::max();
  EachShown(conveyor, [&](SceneObject* o) {
    if (o->name() != "Icon" || !Picture(o)) return;
    float lead = ox - WorldPos(o).x;  // how far it still has to come
    if (lead < -0.3f || lead > 2.5f) return;
    if (std::abs(lead - 0.6f) < best) {
      best = std::abs(lead - 0.6f);
      tube = o;
    }
  });
  if (!tube) return Wait(0.1);
  std::string kind = PictureName(tube);
  for (auto& b : buttons->children()) {
    if (PictureName(b->find("Picture")) != kind) continue;
    if (auto at = Reachable(b.get()); at && Pressable(b.get()))
      return Hold(*at, 2.5, [tube, ox, kind] {
        return !tube->isLive() || WorldPos(tube).x > ox + 0.35f || PictureName(tube) != kind;
      });
  }
  return Wait(0.1);
}

inline Plan Player::lookConveyor(SceneObject* panel) {
  if (auto p = TapDone(panel->find("Conveyor Canvas/Winning Panel"))) return *p;
  SceneObject* conveyor = ShownChild(panel, "Conveyor");
  std::string hint = PictureName(ShownChild(conveyor, "Hint Board/Hint"));
  SceneObject* items = ShownChild(conveyor, "Belt Items");
  SceneObject* cart = ShownChild(conveyor, "Cart");
  if (hint.empty() || !items) return Wait();
  for (auto& ch : items->children()) {
    SceneObject* item = ch.get();
    if (!Pressable(item) || PictureName(item) != hint) continue;
    if (auto from = Reachable(item, 60))
      return Drag(
          *from, [cart] { return OnScreen(cart); }, 12, 2);
  }
  return Wait(0.1);
}

inline Plan Player::lookPacking(SceneObject* station) {
  SceneObject* panel = station->parent();
  if (auto p = TapDone(panel ? panel->find("Packing Canvas/Winning Panel") : nullptr)) return *p;
  // The printed label: tapped once it has come to rest under the printer.
  if (ShownChild(station, "Label Finger")) {
    if (labelSeenAt_ < 0) labelSeenAt_ = now_;
    if (now_ - labelSeenAt_ < 1.2) return Wait(0.2);
    if (auto p = TapIfReachable(station->find("weight machine/Label"), 3.0)) {
      labelSeenAt_ = -1;
      labelTapped_ = true;
      return *p;
    }
    return Wait();
  }
  labelSeenAt_ = -1;
  SceneObject* machine = ShownChild(station, "weight machine");
  if (!machine) return Wait();
  std::string current = panel ? TextOf(panel->find("Packing Canvas/Current Weight")) : "";
  std::string total = panel ? TextOf(panel->find("Packing Canvas/Total Weight")) : "";
  if (current != lastWeight_) {
    lastWeight_ = current;
    weightSteadySince_ = now_;
  }
  bool steady = now_ - weightSteadySince_ > 0.6;
  SceneObject* fruit = ShownChild(station, "Fruit");
  SceneObject* bag = machine->find("Scale Bag");
  auto* bagLook = bag ? bag->getComponent<eng::SpriteRenderer>() : nullptr;
  bool bagOnScale = bagLook && bagLook->enabled() && bag->activeInHierarchy();
  SceneObject* target = machine->find("Wrapper Object");
  auto dropAt = [target] { return OnScreen(target); };

  if (current != total) labelTapped_ = false;
  if (bagOnScale) {
    if (!steady) return Wait(0.2);
    if (!total.empty() && total != "0" && current == total) {
      if (labelTapped_) return Wait();
      // The label key with the fruit's picture.
      std::string kind = PictureName(fruit ? fruit->find("Picture") : nullptr);
      if (kind.empty()) kind = PictureName(station->find("Display 0"));
      if (SceneObject* printer = ShownChild(machine, "code machine"))
        for (auto& key : printer->children())
          if (PictureName(key->find("Picture")) == kind)
            if (auto p = TapIfReachable(key.get(), 0.8)) return *p;
      return Wait();
    }
    if (fruit && Pressable(fruit))
      if (auto from = Reachable(fruit, 4)) return Drag(*from, dropAt, 18, 10);
    return Wait();
  }
  SceneObject* pack = ShownChild(machine, "Plastic Pack");
  if (pack && Pressable(pack)) {
    packStillSince_ = -1;
    if (auto from = Reachable(pack, 4)) return Drag(*from, dropAt, 18, 10);
    return Wait();
  }
  // A pack brought out while the last bag still stood never takes a drag; as the pointing hand
  // shows, the wrapping button brings it out again, draggable this time.
  if (pack) {
    if (packStillSince_ < 0) packStillSince_ = now_;
    if (now_ - packStillSince_ < 1.5) return Wait(0.3);
  }
  packStillSince_ = -1;
  if (auto p = TapIfReachable(machine->find("Wrapping Machine/Wrap Button"), 1.0)) return *p;
  return Wait();
}

}  // namespace autoplay
