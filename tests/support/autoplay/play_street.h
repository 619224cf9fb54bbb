#pragma once
// The player outside the sections: menus and dialogs, the street (the grid and the shop
// signs, walking with the arrows), and the cash counter.
#include <cmath>
#include <string>

namespace autoplay {

inline SceneObject* ShownSection() {
  for (int s = 0; s < 7; ++s)
    if (SceneObject* panel = Shown("Sections/Section " + std::to_string(s))) return panel;
  return nullptr;
}

inline Plan Player::look() {
  // A grown-ups' dialog over anything: close it.
  if (SceneObject* gate = Shown("ParentalGate/Panel"))
    if (auto p = TapIfReachable(gate->find("Board/Close"))) return *p;
  if (Eng().scenes().activeBuildIndex() != 3) return lookMenu();
  if (Shown("Canvas/Fade")) return Wait();  // the screen is covered
  if (SceneObject* counter = Shown("Counter")) return lookCounter(counter);
  if (SceneObject* panel = ShownSection()) return lookSection(panel);
  return lookStreet();
}

inline Plan Player::lookMenu() {
  if (Eng().scenes().activeBuildIndex() != 1) return Wait(0.5);  // splash or loading: watch
  if (SceneObject* exit = Shown("Canvas/Exit Panel"))
    if (auto p = TapIfReachable(exit->find("Board/No"))) return *p;
  if (SceneObject* settings = Shown("Canvas/Setting Panel"))
    if (auto p = TapIfReachable(settings->find("Board/Close"))) return *p;
  if (auto p = TapIfReachable(Shown("Canvas/Safe Panel/Play"), 1.0)) return *p;
  return Wait(0.5);
}

inline Plan Player::lookStreet() {
  SceneObject* grid = Shown("Canvas/Section Grid");
  if (!grid) return Wait();  // walking in, the board, or the walk to a section
  // The first picture of the grid without a tick is where to go next.
  SceneObject* slot = nullptr;
  for (auto& ch : grid->children()) {
    SceneObject* s = ch.get();
    if (!s->activeSelf() || !Picture(s)) continue;
    if (s->childCount() > 0 && s->child(0)->activeSelf()) continue;  // ticked: done
    slot = s;
    break;
  }
  if (!slot) return Wait();
  std::string section = PictureName(slot);
  bool bySign = entry_ == Entry::Signs || (entry_ == Entry::Mixed && entries_ % 2 == 1);
  // A sign that did not answer (its press target is off after a mini-game) sends the child
  // to the grid instead.
  if (bySign && triedSign_ == section && now_ - triedSignAt_ < 6) bySign = false;
  if (bySign) {
    SceneObject* sign = nullptr;
    if (SceneObject* signs = Shown("Street/Signs"))
      for (auto& ch : signs->children())
        if (ch->activeSelf() && PictureName(ch->find("Icon")) == section) sign = ch.get();
    if (sign && Pressable(sign)) {
      auto at = OnScreen(sign->find("Icon"));
      if (at && at->x > 140 && at->x < kScreenW - 140) {
        triedSign_ = section;
        triedSignAt_ = now_;
        ++entries_;
        ++signEntries_;
        return Tap(*at, 1.0);
      }
      // Walk along the street with the arrow towards the sign until it is in view.
      bool forward = at && at->x >= kScreenW / 2;
      SceneObject* arrow = Shown(forward ? "Canvas/Forward Arrow" : "Canvas/Back Arrow");
      if (auto p = Reachable(arrow)) {
        SceneObject* icon = sign->find("Icon");
        return Hold(*p, 8, [icon, forward] {
          auto q = OnScreen(icon);
          return !q || (forward ? q->x < kScreenW - 300 : q->x > 300);
        });
      }
    }
  }
  if (auto p = TapIfReachable(slot, 1.0)) {
    ++entries_;
    ++gridEntries_;
    return *p;
  }
  return Wait();
}

inline Plan Player::lookCounter(SceneObject* counter) {
  if (SceneObject* coin = ShownChild(counter, "Coin"); coin && LocalScaleX(coin) > 0.9f)
    if (auto p = TapIfReachable(coin, 1.0)) {
      if (auto at = Reachable(coin->find("Picture"))) return Tap(*at, 1.0);
      return *p;
    }
  // The item that has stopped on the belt, where the hand points.
  if (ShownChild(counter, "Counter Hand"))
    if (SceneObject* belt = ShownChild(counter, "Billing Items"))
      for (auto& ch : belt->children())
        if (auto p = TapIfReachable(ch.get(), 0.5)) return *p;
  return Wait();
}

inline Plan Player::lookSection(SceneObject* panel) {
  if (SceneObject* station = ShownChild(panel, "Packing Station")) return lookPacking(station);
  if (ShownChild(panel, "Conveyor")) return lookConveyor(panel);
  if (ShownChild(panel, "Candy Factory")) return lookCandy(panel);
  if (ShownChild(panel, "Machine/Keypad")) return lookBeverages(panel);
  if (ShownChild(panel, "Lever")) return lookIcecream(panel);
  return lookShelf(panel);
}

}  // namespace autoplay
