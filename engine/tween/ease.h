#pragma once
// Easing curves: linear and Robert Penner's set. Each maps progress 0..1 to eased progress;
// every curve gives exactly 0 at 0 and exactly 1 at 1, while back and elastic overshoot
// in between (so values may leave 0..1 there).
#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// What a tween uses when the caller sets no easing.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in 0..1 (t is clamped).
float Evaluate(Ease ease, float t);
// "OutBounce" and so on; for logs and scene fields.
std::string_view EaseName(Ease ease);

}  // namespace eng
