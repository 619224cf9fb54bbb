#pragma once
// Tweeners of a transform's position, scale and rotation (whole vector or one axis).
#include <cmath>

#include "engine/core/transform.h"
#include "engine/tween/tweener.h"

namespace eng {

// Which property of a transform a tweener drives.
struct WorldPositionOf {
  static Vec3 get(const Transform& t) { return t.position(); }
  static void set(Transform& t, Vec3 v) { t.setPosition(v); }
};
struct LocalPositionOf {
  static Vec3 get(const Transform& t) { return t.localPosition(); }
  static void set(Transform& t, Vec3 v) { t.setLocalPosition(v); }
};
struct LocalScaleOf {
  static Vec3 get(const Transform& t) { return t.localScale(); }
  static void set(Transform& t, Vec3 v) { t.setLocalScale(v); }
};
struct WorldEulerOf {
  static Vec3 get(const Transform& t) { return t.eulerAngles(); }
  static void set(Transform& t, Vec3 v) { t.setEulerAngles(v); }
};
struct LocalEulerOf {
  static Vec3 get(const Transform& t) { return t.localEulerAngles(); }
  static void set(Transform& t, Vec3 v) { t.setLocalEulerAngles(v); }
};

inline float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// The end angle that reaches `to` from `from` turning at most 180 degrees.
inline float ShortestAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return from + d;
}

template <class Of>
class Vec3Tweener : public Tweener {
 public:
  Vec3Tweener(Transform& t, Vec3 to, bool shortestWay = false) : t_(t), end_(to), shortest_(shortestWay) {}
  void start() override {
    from_ = Of::get(t_);
    to_ = end_;
    if (shortest_)
      to_ = {ShortestAngle(from_.x, end_.x), ShortestAngle(from_.y, end_.y), ShortestAngle(from_.z, end_.z)};
  }
  // The shortest way may run past 360; the last step still lands on the angles asked for.
  void update(float e) override { Of::set(t_, e == 1.0f ? end_ : LerpExact(from_, to_, e)); }
  void shift() override {
    Vec3 d = to_ - from_;
    from_ = to_;
    to_ += d;
    end_ += d;
  }
  float distance() const override { return Distance(from_, to_); }

 private:
  Transform& t_;
  Vec3 end_, from_, to_;
  bool shortest_;
};

// One axis; the other two are read back each update, so tweens of x and y run side by side.
template <class Of>
class AxisTweener : public Tweener {
 public:
  AxisTweener(Transform& t, int axis, float to, bool shortestWay = false)
      : t_(t), axis_(axis), end_(to), shortest_(shortestWay) {}
  void start() override {
    Vec3 v = Of::get(t_);
    from_ = Axis(v, axis_);
    to_ = shortest_ ? ShortestAngle(from_, end_) : end_;
  }
  void update(float e) override {
    Vec3 v = Of::get(t_);
    Axis(v, axis_) = e == 1.0f ? end_ : LerpExact(from_, to_, e);
    Of::set(t_, v);
  }
  void shift() override {
    float d = to_ - from_;
    from_ = to_;
    to_ += d;
    end_ += d;
  }
  float distance() const override { return std::fabs(to_ - from_); }

 private:
  Transform& t_;
  int axis_;
  float end_, from_ = 0, to_ = 0;
  bool shortest_;
};

}  // namespace eng
