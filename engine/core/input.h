#pragma once
// Pointer and key state of the current frame. The platform layer (window or input script)
// feeds it; mouse and touch arrive as one pointer.
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  Vec2 screen;     // window pixels, origin top-left
  int finger = 0;  // 0 for the mouse and the first finger
};

enum class Key { Escape, Back };

class Input {
 public:
  // Reference-screen pixels are what scripts and the UI think in; the platform converts.
  Vec2 pointerPosition() const { return position_; }
  bool pointerHeld() const { return held_; }
  bool keyPressedThisFrame(Key k) const;
  // True once per press: the first taker (the topmost thing on screen) has it, and
  // keyPressedThisFrame answers false for the rest of the frame.
  bool takeKey(Key k);
  bool multiTouchEnabled = true;

  // Platform side.
  void beginFrame();
  void onPointer(const PointerEvent& e);
  void onKey(Key k);
  // The pointer is up without a release this frame (a press cancelled, not finished).
  void cancelPointer() { held_ = false; }

 private:
  Vec2 position_;
  bool held_ = false;
  std::vector<Key> keys_;
};

}  // namespace eng
