#pragma once
// The autoplay player: a careful child in front of the live game. Every frame it looks at
// what is shown (the picture list, the pointing hands, the machines, the labels) and, when
// its finger is free and it has looked long enough, chooses one gesture. It knows no seed
// and no position in advance; its own random choices (which cup, which ice cream) come from
// its own generator, never from the game's.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "support/autoplay/finger.h"
#include "support/autoplay/scene_look.h"

namespace autoplay {

// How the player goes into a section from the street.
enum class Entry { Grid, Signs, Mixed };

struct Plan {
  std::optional<Gesture> gesture;  // none: wait and look again
  double lookAgainAfter = 0.25;    // seconds before the next look
};

class Player {
 public:
  explicit Player(Entry entry, unsigned playerSeed = 1) : entry_(entry), rng_(playerSeed) {}

  void frame(float dt) {
    now_ += dt;
    if (finger.busy()) {
      finger.frame(dt);
      if (!finger.busy()) nextLook_ = std::max(nextLook_, now_ + settle_);
      return;
    }
    if (now_ < nextLook_) return;
    Plan p = look();
    nextLook_ = now_ + p.lookAgainAfter;
    settle_ = 0.2;
    if (p.gesture) {
      if (std::getenv("AUTOPLAY_TRACE"))
        std::printf("[%9.3f] player %s at %.0f %.0f\n", Eng().time().time,
                    p.gesture->kind == Gesture::Tap    ? "tap"
                    : p.gesture->kind == Gesture::Hold ? "hold"
                                                       : "drag",
                    p.gesture->from.x, p.gesture->from.y);
      ++gestures_;
      finger.start(*p.gesture);
      finger.frame(dt);
    }
  }
  // Lets go of whatever the finger holds (the monkey takes over, or the run ends).
  void stop() { finger.lift(); }
  int gestures() const { return gestures_; }
  int signEntries() const { return signEntries_; }
  int gridEntries() const { return gridEntries_; }

  Finger finger;

 private:
  Plan look();
  Plan lookMenu();
  Plan lookStreet();
  Plan lookCounter(SceneObject* counter);
  Plan lookSection(SceneObject* panel);
  Plan lookShelf(SceneObject* panel);
  Plan lookBeverages(SceneObject* panel);
  Plan lookIcecream(SceneObject* panel);
  Plan lookCandy(SceneObject* panel);
  Plan lookConveyor(SceneObject* panel);
  Plan lookPacking(SceneObject* station);

  static Plan Wait(double s = 0.25) { return Plan{std::nullopt, s}; }
  static Plan Tap(Vec2 at, double after = 0.25) {
    Gesture g;
    g.kind = Gesture::Tap;
    g.from = at;
    return Plan{g, after};
  }
  static std::optional<Plan> TapIfReachable(SceneObject* o, double after = 0.25) {
    if (!Pressable(o)) return std::nullopt;
    if (auto p = Reachable(o)) return Tap(*p, after);
    return std::nullopt;
  }
  static Plan Drag(Vec2 from, std::function<std::optional<Vec2>()> to, int travel = 14, int rest = 8) {
    Gesture g;
    g.kind = Gesture::Drag;
    g.from = from;
    g.to = std::move(to);
    g.travelFrames = travel;
    g.restFrames = rest;
    return Plan{g, 0.3};
  }
  static Plan Hold(Vec2 at, double maxSeconds, std::function<bool()> until) {
    Gesture g;
    g.kind = Gesture::Hold;
    g.from = at;
    g.maxSeconds = maxSeconds;
    g.until = std::move(until);
    return Plan{g, 0.1};
  }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  Entry entry_;
  std::mt19937 rng_;
  double now_ = 0, nextLook_ = 0, settle_ = 0.2;
  int gestures_ = 0, entries_ = 0, signEntries_ = 0, gridEntries_ = 0;
  // Memory of a careful child: what it tried last and when, so a press that did nothing is
  // not repeated for ever.
  std::string triedSign_;
  double triedSignAt_ = -100;
  int signRefusals_ = 0;
  std::string lastWeight_;
  double weightSteadySince_ = 0;
  double labelSeenAt_ = -1;
  double packStillSince_ = -1;         // a pack out that takes no drag (it came while a bag stood)
  SceneObject* tappedItem_ = nullptr;  // compared only, never followed: it may be gone
  int tappedTries_ = 0;
  bool labelTapped_ = false;  // this level's label is on its way; no key until the next level
};

}  // namespace autoplay

#include "support/autoplay/play_minigames.h"
#include "support/autoplay/play_sections.h"
#include "support/autoplay/play_street.h"
