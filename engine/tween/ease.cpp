/*
 * Computes eased progress from closed formulas and gives each curve its name. Evaluate settles
 * both ends first, so the formulas see only progress strictly between 0 and 1. Most out curves are
 * an in curve turned round, 1 - in(1 - t), and most two-sided ones come from handing an in curve
 * to InOut. Nothing here keeps state between calls.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace eng {
namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;  // Penner's default period for in and out

// Four parabolas of equal steepness that meet at height 1. Because n = d * d, the first reaches 1
// at t = 1 / d; the later ones dip to 0.75, 0.9375 and 0.984375 at their middles, so changing one
// constant alone opens a gap.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InElastic(float t, float p) {
  // A quarter period of shift puts the sine at -1 when t = 1, so the curve arrives at 1.
  float s = p / 4;
  float u = t - 1;
  return -std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / p);
}

float OutElastic(float t, float p) {
  float s = p / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

// In-out from an in curve: first half the in curve, second half its mirror.
template <class F>
float InOut(float t, F in) {
  // Both halves meet at 0.5 only if in(1) is 1. For a square, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Power(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

}  // namespace

// NaN fails the first test as well and gives 0.
float Evaluate(Ease ease, float t) {
  // The ends are exact for every curve, whatever rounding the formulas do.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  auto inPow = [](int n) { return [n](float x) { return Power(x, n); }; };
  auto outPow = [](float x, int n) { return 1 - Power(1 - x, n); };
  // Negative while x < s / (s + 1), about 0.63 for the plain overshoot: this is the pull back
  // before the move.
  auto inBack = [](float x, float s) { return x * x * ((s + 1) * x - s); };
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return outPow(t, 2);
    case Ease::InOutQuad:
      return InOut(t, inPow(2));
    case Ease::InCubic:
      return Power(t, 3);
    case Ease::OutCubic:
      return outPow(t, 3);
    case Ease::InOutCubic:
      return InOut(t, inPow(3));
    case Ease::InQuart:
      return Power(t, 4);
    case Ease::OutQuart:
      return outPow(t, 4);
    case Ease::InOutQuart:
      return InOut(t, inPow(4));
    case Ease::InQuint:
      return Power(t, 5);
    case Ease::OutQuint:
      return outPow(t, 5);
    case Ease::InOutQuint:
      return InOut(t, inPow(5));
    case Ease::InExpo:
      // Starts near 0.001, not 0, so there is a tiny step just after t = 0.
      return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return InOut(t, [](float x) { return x > 0 ? std::pow(2.0f, 10 * (x - 1)) : 0.0f; });
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return InOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
    case Ease::InBack:
      return inBack(t, kBackOvershoot);
    case Ease::OutBack:
      return 1 - inBack(1 - t, kBackOvershoot);
    case Ease::InOutBack: {
      // Penner widens the overshoot for the two-sided curve.
      constexpr float s = kBackOvershoot * 1.525f;
      return InOut(t, [&](float x) { return inBack(x, s); });
    }
    case Ease::InElastic:
      return InElastic(t, kElasticPeriod);
    case Ease::OutElastic:
      return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic: {
      // InOut runs x at double speed, so 0.45 here is 0.225 of the whole tween.
      constexpr float p = kElasticPeriod * 1.5f;
      return InOut(t, [](float x) { return x > 0 ? InElastic(x, p) : 0.0f; });
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
  }
  // A value outside the enum eases linearly.
  return t;
}

std::string_view EaseName(Ease ease) {
  // Indexed by enum value, so the order must match Ease exactly.
  static constexpr std::string_view kNames[] = {
      "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
      "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
      "InBounce",  "OutBounce",  "InOutBounce",
  };
  // A negative value turns into a huge index and also ends up as "?".
  auto i = static_cast<size_t>(ease);
  return i < std::size(kNames) ? kNames[i] : "?";
}

}  // namespace eng
