#pragma once
// A player for the real store scene that uses only what a child can reach: it holds the
// arrows to walk, taps what is on screen (signs, grid icons, listed items, page buttons, the
// counter's items and the coin) and waits for the fades, reading the live scene to know
// what to tap next.
#include <algorithm>
#include <functional>

#include "engine/physics/collider2d.h"
#include "store_scene.h"

namespace storetest {

class StreetPlayer : public StoreScene {
 protected:
  static constexpr float kScreenW = 1280, kScreenH = 720;

  bool OnScreen(eng::SceneObject* obj) {
    if (!obj) return false;
    eng::Vec2 p = ScreenPoint(engine, obj);
    return p.x > 0 && p.x < kScreenW && p.y > 0 && p.y < kScreenH;
  }
  // A tap where the object shows; a tap off the screen would be no child's tap.
  void Tap(eng::SceneObject* obj) {
    ASSERT_TRUE(OnScreen(obj)) << (obj ? obj->path() : "(none)") << " is not on the screen";
    eng::Vec2 p = ScreenPoint(engine, obj);
    Pointer(eng::PointerPhase::Down, p);
    engine.step(kFrame);
    Pointer(eng::PointerPhase::Up, p);
  }
  bool RunUntilTrue(const std::function<bool()>& done, double seconds) {
    double end = engine.time().time + seconds;
    while (engine.time().time < end) {
      if (done()) return true;
      engine.step(kFrame);
    }
    return done();
  }
  // Holds one arrow until the test says stop (or the time runs out), then lets go.
  void HoldArrow(eng::SceneObject* arrow, const std::function<bool()>& stop, double seconds = 40) {
    eng::Vec2 p = ScreenPoint(engine, arrow);
    Pointer(eng::PointerPhase::Down, p);
    RunUntilTrue(stop, seconds);
    Pointer(eng::PointerPhase::Up, p);
    engine.step(kFrame);
  }
  // Walks the street with the arrows until the view's centre is near x (or at a limit).
  void WalkTo(float x) {
    SelectionController& c = controller();
    float goal = std::clamp(x, c.minPoint, c.maxPoint);
    if (std::abs(ViewX() - goal) < 0.5f) return;
    bool forward = goal > ViewX();
    HoldArrow(forward ? c.forwardArrow.get() : c.backArrow.get(),
              [&] { return forward ? ViewX() >= goal - 0.25f : ViewX() <= goal + 0.25f; });
  }
  bool FadeShown() { return controller().fadderImage->gameObject().activeSelf(); }
  bool OnStreet() {
    SelectionController& c = controller();
    return c.activeSceneIndex == 7 && !FadeShown() && c.mainPanelItems.grid->activeSelf();
  }
  bool AtCounter() { return controller().counterSceneData.counterPanel->activeSelf(); }
  // Hidden ones too: a sign goes once its section is entered.
  eng::SceneObject* Sign(int s) {
    return engine.scenes().active()->findPath("Street/Signs/Sign " + std::to_string(s));
  }
  eng::SceneObject* GridSlotOf(int s) {
    SelectionController& c = controller();
    for (auto& slot : c.mainPanelItems.gridIcon)
      if (slot && slot->gameObject().activeSelf() && slot->sprite == c.mainPanelItems.iconSprites[s])
        return &slot->gameObject();
    return nullptr;
  }
  // Walks to the section's sign, taps it and waits until the section shows.
  void EnterBySign(int s) {
    WalkTo(Sign(s)->transform().position().x);
    Tap(Sign(s));
    ASSERT_TRUE(RunUntilTrue([&] { return controller().activeSceneIndex == s && !FadeShown(); }, 8))
        << "section " << s << " not entered from its sign";
  }
  // Brings a listed item on screen the way a child would (shelf page buttons, the aisle's
  // own arrows) and taps it.
  void TapListedItem(SceneData& section, int k) {
    eng::SceneObject* item = section.sceneItems[k].get();
    eng::SceneObject* panel = section.myPanels.get();
    if (!OnScreen(item)) {
      if (eng::SceneObject* page = item->parent(); page && page->name().rfind("Page ", 0) == 0) {
        Tap(panel->find(page->name() == "Page 0" ? "Page Button 1" : "Page Button 2"));
        RunUntilTrue([] { return false; }, 0.6);
      } else if (eng::SceneObject* back = panel->find("Section Canvas/Aisle Back")) {
        bool forward = item->transform().position().x > ViewX();
        HoldArrow(forward ? panel->find("Section Canvas/Aisle Forward") : back,
                  [&] { return std::abs(item->transform().position().x - ViewX()) < 4; });
      }
    }
    Tap(item);
  }
  void FinishShelfSection(int s) {
    SceneData& section = controller().gamePlayItem.sceneItems[s];
    std::vector<int> listed = section.remainingObjs;
    ASSERT_FALSE(listed.empty()) << "section " << s << " has no list";
    for (int k : listed) {
      TapListedItem(section, k);
      RunUntilTrue([] { return false; }, 1.1);
    }
    ASSERT_TRUE(RunUntilTrue([&] { return section.isCompleted; }, 3)) << "section " << s << " not completed";
  }
  // Taps each belt item when it waits at the scanner, then the coin; true when the coin
  // was collected.
  bool PayAtCounter() {
    SelectionController& c = controller();
    double end = engine.time().time + 90;
    while (engine.time().time < end) {
      eng::SceneObject* item = c.tempObj.get();
      auto* tap = item ? item->getComponentInChildren<eng::Collider2D>() : nullptr;
      eng::SceneObject* coin = c.counterSceneData.coinPrefab.get();
      if (tap && tap->enabled() && item->activeInHierarchy()) {
        Tap(&tap->gameObject());
      } else if (coin && coin->activeInHierarchy() && coin->transform().localScale().x > 0.99f) {
        Tap(coin);
        return RunUntilTrue([&] { return !coin->activeInHierarchy(); }, 3);
      }
      engine.step(kFrame);
    }
    return false;
  }
};

}  // namespace storetest
