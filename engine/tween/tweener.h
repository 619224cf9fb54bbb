#pragma once
// One kind of motion. The tween manager owns the timing (delay, loops, easing) and calls a
// tweener only while its target is alive, so a tweener may hold plain pointers into its target.
//   start()    once, when the delay is over: read where the target is now
//   update(e)  apply eased progress e (0 = start, 1 = end; back and elastic leave 0..1)
//   shift()    incremental loops: the next pass starts where this one ended
#include "engine/core/math.h"

namespace eng {

class Tweener {
 public:
  virtual ~Tweener() = default;
  virtual void start() = 0;
  virtual void update(float eased) = 0;
  virtual void shift() {}
  // Distance of one pass in the tween's units, for speed-based tweens (valid after start()).
  // Negative: this kind has no meaningful distance and keeps its duration.
  virtual float distance() const { return -1; }
};

// Moves nothing: a tween whose only purpose is its duration.
class WaitTweener : public Tweener {
 public:
  void start() override {}
  void update(float) override {}
};

// a + (b - a) * t is not always exactly b at t = 1; tweens must end exactly on their value.
template <class T>
T LerpExact(const T& a, const T& b, float t) {
  if (t == 1.0f) return b;
  if (t == 0.0f) return a;
  return Lerp(a, b, t);
}

}  // namespace eng
