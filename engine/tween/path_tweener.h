#pragma once
// Punches and shakes: the property visits a list of offsets from where it stood when the tween
// started, in equal time slices, and the last offset is zero, so it ends on its start value.
#include <vector>

#include "engine/tween/transform_tweeners.h"

namespace eng {

// Offsets of a punch: full punch first, then swings back and forth that shrink to nothing.
// `elasticity` (0..1) is how far each swing goes past the start, against the punch.
std::vector<Vec3> PunchOffsets(Vec3 punch, float duration, int vibrato, float elasticity);
// Offsets of a shake: random directions in the x-y plane that keep changing side; each axis is
// scaled by `strength`. `randomness` (0..180 degrees) widens the turn between two offsets,
// `fadeOut` shrinks them towards the end. Draws from eng::Random, so a seed replays it.
std::vector<Vec3> ShakeOffsets(Vec3 strength, float duration, int vibrato, float randomness, bool fadeOut);

template <class Of>
class PathTweener : public Tweener {
 public:
  PathTweener(Transform& t, std::vector<Vec3> offsets) : t_(t), offsets_(std::move(offsets)) {}
  void start() override { base_ = Of::get(t_); }
  void update(float e) override {
    e = Clamp01(e);
    size_t segments = offsets_.size() - 1;
    float s = e * static_cast<float>(segments);
    size_t i = static_cast<size_t>(s);
    if (i >= segments) {
      Of::set(t_, base_);  // exactly where it started
      return;
    }
    Of::set(t_, base_ + Lerp(offsets_[i], offsets_[i + 1], s - static_cast<float>(i)));
  }

 private:
  Transform& t_;
  std::vector<Vec3> offsets_;  // first and last are zero; at least two
  Vec3 base_;
};

}  // namespace eng
