#pragma once
// The monkey: a random player that prefers what is live on the screen (colliders and UI
// controls that would take a press), with fast double taps, long drags (onto other targets
// or anywhere), presses held for seconds (across scene changes), the home button and the
// back key at any moment, and focus lost and regained.
#include <algorithm>
#include <random>
#include <string>

#include "support/autoplay/finger.h"
#include "support/autoplay/scene_look.h"

namespace autoplay {

class Monkey {
 public:
  explicit Monkey(unsigned seed) : rng_(seed) {}

  // Frames the game must not step: the app is in the background (the runner sleeps then).
  bool inBackground() const { return backgroundFrames_ > 0; }

  void frame(float dt) {
    if (backgroundFrames_ > 0 && --backgroundFrames_ == 0) Eng().notifyFocus(true);
    if (finger_.busy()) {
      finger_.frame(dt);
      return;
    }
    if (repeatTaps_ > 0) {
      --repeatTaps_;
      Tap(repeatAt_);
      return;
    }
    pause_ -= dt;
    if (pause_ > 0) return;
    pause_ = Uniform(0.02, 0.7);
    act();
  }
  void stop() {
    finger_.lift();
    if (backgroundFrames_ > 0) {
      backgroundFrames_ = 0;
      Eng().notifyFocus(true);
    }
  }
  int actions() const { return actions_; }

 private:
  void act() {
    ++actions_;
    auto live = LiveTargets();
    // Home has its own, rarer, turn below.
    live.erase(std::remove_if(live.begin(), live.end(),
                              [](const LiveTarget& t) { return t.obj->name() == "Home Button"; }),
               live.end());
    double r = Uniform(0, 1);
    auto someLive = [&]() -> Vec2 {
      if (live.empty()) return Anywhere();
      return live[Int(static_cast<int>(live.size()))].at;
    };
    if (r < 0.45) {
      Tap(someLive());
    } else if (r < 0.55) {  // fast double (or triple) tap
      repeatAt_ = someLive();
      repeatTaps_ = Int(2) + 1;
      Tap(repeatAt_);
    } else if (r < 0.70) {  // a long drag onto another target or anywhere
      Gesture g;
      g.kind = Gesture::Drag;
      g.from = someLive();
      Vec2 to = Uniform(0, 1) < 0.6 ? someLive() : Anywhere();
      g.to = [to] { return std::optional<Vec2>(to); };
      g.travelFrames = Int(80) + 10;
      g.restFrames = Int(30);
      finger_.start(g);
    } else if (r < 0.76) {  // a press held for seconds, whatever changes meanwhile
      Gesture g;
      g.kind = Gesture::Hold;
      g.from = someLive();
      g.maxSeconds = Uniform(1, 8);
      finger_.start(g);
    } else if (r < 0.86) {
      Tap(Anywhere());
    } else if (r < 0.88) {
      if (auto p = Reachable(Shown("Canvas/Home Button"))) Tap(*p);
    } else if (r < 0.92) {
      bool escape = Uniform(0, 1) < 0.5;
      if (InputRecord)
        *InputRecord << Eng().time().time + 0.5 / 60 << (escape ? " key escape" : " key back") << std::endl;
      Eng().input().onKey(escape ? eng::Key::Escape : eng::Key::Back);
    } else if (r < 0.96) {  // to the background for a moment, maybe with a finger down
      if (Uniform(0, 1) < 0.5) {
        Gesture g;
        g.kind = Gesture::Hold;
        g.from = someLive();
        g.maxSeconds = Uniform(0.5, 3);
        finger_.start(g);
        finger_.frame(0);
      }
      Eng().notifyFocus(false);
      backgroundFrames_ = Int(120) + 10;
    } else {
      repeatAt_ = someLive();
      repeatTaps_ = Int(6) + 3;
      Tap(repeatAt_);
    }
  }
  void Tap(Vec2 at) {
    Gesture g;
    g.kind = Gesture::Tap;
    g.from = at;
    finger_.start(g);
    finger_.frame(0);
  }
  Vec2 Anywhere() {
    return {static_cast<float>(Uniform(0, kScreenW)), static_cast<float>(Uniform(0, kScreenH))};
  }
  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  int Int(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  std::mt19937 rng_;
  Finger finger_;
  double pause_ = 0;
  int repeatTaps_ = 0, backgroundFrames_ = 0, actions_ = 0;
  Vec2 repeatAt_;
};

}  // namespace autoplay
