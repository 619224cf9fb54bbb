#pragma once
// A jump: the position moves towards the end point while it hops `jumps` times, each hop
// rising `power` units above the straight line (a parabola per hop). The tween's easing
// remaps time for the whole jump; at the end the object stands exactly on the end point.
#include <cmath>

#include "engine/tween/transform_tweeners.h"

namespace eng {

template <class Of>
class JumpTweener : public Tweener {
 public:
  JumpTweener(Transform& t, Vec3 to, float power, int jumps)
      : t_(t), to_(to), power_(power), jumps_(jumps < 1 ? 1 : jumps) {}
  void start() override { from_ = Of::get(t_); }
  void update(float e) override {
    Vec3 p = LerpExact(from_, to_, e);
    float u = Clamp01(e) * static_cast<float>(jumps_);
    float hop = u - std::floor(u);  // progress within the current hop
    if (e < 1) p.y += power_ * 4 * hop * (1 - hop);
    Of::set(t_, p);
  }
  void shift() override {
    Vec3 d = to_ - from_;
    from_ = to_;
    to_ += d;
  }
  float distance() const override { return Distance(from_, to_); }

 private:
  Transform& t_;
  Vec3 from_, to_;
  float power_;
  int jumps_;
};

}  // namespace eng
