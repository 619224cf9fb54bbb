/*
 * Tweens a value known only through two functions: start() reads it once through the getter, and
 * later steps work from the stored ends and only call the setter.
 */
#pragma once
// Any float, Vec3 or Color reached through a getter and a setter.
#include <cmath>
#include <functional>
#include <utility>

#include "engine/tween/tweener.h"

namespace eng {

inline float ValueDistance(float a, float b) { return std::fabs(b - a); }
inline float ValueDistance(Vec3 a, Vec3 b) { return Distance(a, b); }
// Straight-line length over four channels, alpha included: opaque black to opaque white is about
// 1.73.
inline float ValueDistance(Color a, Color b) {
  float r = b.r - a.r, g = b.g - a.g, bl = b.b - a.b, al = b.a - a.a;
  return std::sqrt(r * r + g * g + bl * bl + al * al);
}
inline Color ValueAdd(Color a, Color b, Color c) {
  return {a.r + b.r - c.r, a.g + b.g - c.g, a.b + b.b - c.b, a.a + b.a - c.a};
}
template <class T>
T ValueAdd(T a, T b, T c) {
  return a + b - c;
}

template <class T>
class ValueTweener : public Tweener {
 public:
  ValueTweener(std::function<T()> get, std::function<void(T)> set, T to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  void start() override { from_ = get_(); }
  void update(float e) override { set_(LerpExact(from_, to_, e)); }
  // Moves both ends on by one pass: 2 to 5 becomes 5 to 8. The getter is not asked again, so
  // rounding in the target cannot creep in.
  void shift() override {
    T next = ValueAdd(to_, to_, from_);
    from_ = to_;
    to_ = next;
  }
  float distance() const override { return ValueDistance(from_, to_); }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T from_{}, to_;
};

}  // namespace eng
