#pragma once
// One finger on the reference screen, moved frame by frame: taps, holds that end when a
// condition is met, and drags that travel to a point (which may follow a moving object) and
// rest there a few frames so drop targets notice the dragged thing.
#include <functional>
#include <optional>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/core/input.h"

namespace autoplay {

using eng::Vec2;

// When set, every pointer event goes there too, as lines of the executable's --input script,
// so a run the players found faulty can be replayed with `supermarket --input`.
inline std::ostream* InputRecord = nullptr;

struct Gesture {
  enum Kind { Tap, Hold, Drag } kind = Tap;
  Vec2 from;
  std::function<std::optional<Vec2>()> to;  // drag: where to go (re-read every frame)
  int travelFrames = 12;                    // drag: frames from `from` to `to`
  int restFrames = 6;                       // drag: frames held at `to` before the release
  double maxSeconds = 3;                    // hold: the longest press
  std::function<bool()> until;              // hold: release as soon as this is true
};

class Finger {
 public:
  bool busy() const { return active_; }
  bool down() const { return down_; }

  void start(Gesture g) {
    g_ = std::move(g);
    active_ = true;
    frame_ = 0;
    heldSeconds_ = 0;
    at_ = g_.from;
  }
  // Releases now (a scene change or a stop of the player).
  void lift() {
    if (down_) Send(eng::PointerPhase::Up, at_);
    down_ = false;
    active_ = false;
  }

  // Called once a frame, before the engine steps.
  void frame(float dt) {
    if (!active_) return;
    if (frame_ == 0) {
      Send(eng::PointerPhase::Down, at_);
      down_ = true;
      ++frame_;
      return;
    }
    ++frame_;
    switch (g_.kind) {
      case Gesture::Tap:
        lift();
        return;
      case Gesture::Hold:
        heldSeconds_ += dt;
        Send(eng::PointerPhase::Move, at_);
        if (heldSeconds_ >= g_.maxSeconds || (g_.until && g_.until())) lift();
        return;
      case Gesture::Drag: {
        std::optional<Vec2> to = g_.to ? g_.to() : std::nullopt;
        if (!to) {
          lift();
          return;
        }
        int travel = frame_ - 1;
        if (travel <= g_.travelFrames) {
          float k = g_.travelFrames ? static_cast<float>(travel) / g_.travelFrames : 1.0f;
          at_ = {g_.from.x + (to->x - g_.from.x) * k, g_.from.y + (to->y - g_.from.y) * k};
        } else {
          at_ = *to;
        }
        Send(eng::PointerPhase::Move, at_);
        if (travel >= g_.travelFrames + g_.restFrames) lift();
        return;
      }
    }
  }

 private:
  void Send(eng::PointerPhase phase, Vec2 p) {
    eng::Engine& e = *eng::Engine::Current();
    if (InputRecord)
      *InputRecord << e.time().time + 0.5 / 60
                   << (phase == eng::PointerPhase::Down ? " down "
                       : phase == eng::PointerPhase::Up ? " up "
                                                        : " move ")
                   << p.x << " " << p.y << std::endl;  // kept when the run crashes
    e.dispatchPointer(eng::PointerEvent{phase, p, 0});
  }

  Gesture g_;
  bool active_ = false, down_ = false;
  int frame_ = 0;
  double heldSeconds_ = 0;
  Vec2 at_;
};

}  // namespace autoplay
