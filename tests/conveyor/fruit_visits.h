#pragma once
// Visits of the real store that reach the fruit section (6) with the game its own draw gives:
// a seed's visit is played as it comes, and a later visit is reached as a child would, by the
// home button to the menu and Play back into a fresh store.
#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "minigames/conveyor/random_fruit_level.h"
#include "store/store_scene.h"

namespace fruittest {

using storetest::kFrame;

class FruitVisit : public storetest::StoreScene {
 protected:
  static constexpr int kStore = 3;
  static constexpr int kMenu = 1;

  // The draw the fruit section makes when this visit first opens it, or -1 when the visit does
  // not list the section.
  int FruitDraw() {
    SelectionController& c = controller();
    const auto& listed = c.gamePlayItem.remainingScene;
    if (std::find(listed.begin(), listed.end(), 6) == listed.end()) return -1;
    return RandomlyFuritLvl::GameOf(listed, c.randomChar, 1);
  }
  // Into the section as a press on its street sign does: the store's fade, the panel's draw.
  void EnterFruit() {
    SelectionController& c = controller();
    c.ActivateFadder(6);
    RunUntil(engine.time().time + 6.1);  // covered, switched, uncovered
    ASSERT_EQ(c.activeSceneIndex, 6);
  }
  void RunWhile(bool (*cond)(eng::Engine&), double seconds) {
    for (double end = engine.time().time + seconds; cond(engine) && engine.time().time < end;)
      engine.step(kFrame);
  }
  // The home button (over every section) to the main menu.
  void LeaveByHome() {
    eng::SceneObject* home = Find("Canvas/Home Button");
    ASSERT_NE(home, nullptr);
    eng::Vec2 p = storetest::ScreenPoint(engine, home);
    for (int tap = 0; tap < 2; ++tap) {  // Home asks for a second tap before it leaves
      Pointer(eng::PointerPhase::Down, p);
      Pointer(eng::PointerPhase::Up, p);
      engine.step(kFrame);
    }
    RunWhile([](eng::Engine& e) { return e.scenes().activeBuildIndex() != kMenu; }, 15);
    ASSERT_EQ(engine.scenes().activeBuildIndex(), kMenu);
    RunUntil(engine.time().time + 1);
  }
  // Play from the menu: a new visit of the store, past its walk-in and its section board.
  void PlayFromMenu() {
    eng::SceneObject* play = Find("Canvas/Safe Panel/Play");
    ASSERT_NE(play, nullptr);
    eng::Vec2 p = storetest::ScreenPoint(engine, play);
    Pointer(eng::PointerPhase::Down, p);
    Pointer(eng::PointerPhase::Up, p);
    RunWhile([](eng::Engine& e) { return e.scenes().activeBuildIndex() != kStore; }, 15);
    ASSERT_EQ(engine.scenes().activeBuildIndex(), kStore);
    RunUntil(engine.time().time + 17);
  }
  // Home, menu, Play until a visit's fruit section draws `game` (at most `visits` tries).
  void LaterVisitDrawing(int game, int visits = 12) {
    for (int v = 0; v < visits; ++v) {
      ASSERT_NO_FATAL_FAILURE(LeaveByHome());
      ASSERT_NO_FATAL_FAILURE(PlayFromMenu());
      if (FruitDraw() == game) return;
    }
    FAIL() << "no visit in " << visits << " drew game " << game << " in the fruit section";
  }
};

}  // namespace fruittest
