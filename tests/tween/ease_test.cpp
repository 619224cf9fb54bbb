/*
 * Checks eng::Evaluate at known points and by the overall shape of its curves. A table with one
 * midpoint per curve drives the checks of the ends, the middle and progress outside 0 to 1. The
 * other two tests sample curves to see which ones leave the range 0 to 1 and whether the in-out
 * curves mirror about their centre.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::Ease;

namespace {

struct Curve {
  Ease ease;
  float mid;  // value at t = 0.5
};

// Midpoints worked out by hand from Penner's equations.
const Curve kCurves[] = {
    {Ease::Linear, 0.5f},
    {Ease::InSine, 1 - std::sqrt(0.5f)},
    {Ease::OutSine, std::sqrt(0.5f)},
    {Ease::InOutSine, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},
    {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 0.03125f},
    {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},
    {Ease::InExpo, 0.03125f},
    {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 1 - std::sqrt(0.75f)},
    {Ease::OutCirc, std::sqrt(0.75f)},
    {Ease::InOutCirc, 0.5f},
    {Ease::InBack, -0.0876975f},
    {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},
    {Ease::InElastic, -0.015625f},
    {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f},
    {Ease::InBounce, 0.234375f},
    {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(Ease, EveryCurveEndsExactlyAndPassesItsMidpoint) {
  // Relies on InOutBounce being the last enumerator: a curve added before it without a row in the
  // table stops the test here.
  ASSERT_EQ(std::size(kCurves), static_cast<size_t>(Ease::InOutBounce) + 1)
      << "a curve is missing from the table";
  for (const Curve& c : kCurves) {
    SCOPED_TRACE(std::string(eng::EaseName(c.ease)));
    EXPECT_EQ(eng::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(eng::Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(eng::Evaluate(c.ease, 0.5f), c.mid, 1e-4f);
    // Out of range progress is clamped to the ends.
    EXPECT_EQ(eng::Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(eng::Evaluate(c.ease, 1.5f), 1.0f);
  }
}

TEST(Ease, BackAndElasticOvershootOthersStayInRange) {
  auto range = [](Ease e) {
    // Starting from the end values means lo can only be 0 or less and hi 1 or more, so a curve
    // that stays in range gives back 0 and 1.
    float lo = 0, hi = 1;
    for (int i = 1; i < 1000; ++i) {
      float v = eng::Evaluate(e, i / 1000.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair{lo, hi};
  };
  EXPECT_LT(range(Ease::InBack).first, -0.09f);  // Penner's 1.70158 dips about 10 % below
  EXPECT_GT(range(Ease::OutBack).second, 1.09f);
  auto ib = range(Ease::InOutBack);
  EXPECT_LT(ib.first, -0.05f);
  EXPECT_GT(ib.second, 1.05f);
  EXPECT_LT(range(Ease::InElastic).first, -0.1f);
  EXPECT_GT(range(Ease::OutElastic).second, 1.1f);
  for (Ease e : {Ease::Linear, Ease::InOutSine, Ease::OutQuad, Ease::InOutCubic, Ease::OutExpo,
                 Ease::InOutCirc, Ease::OutBounce, Ease::InBounce, Ease::InOutBounce}) {
    SCOPED_TRACE(std::string(eng::EaseName(e)));
    auto r = range(e);
    EXPECT_GE(r.first, 0.0f);
    EXPECT_LE(r.second, 1.0f + 1e-6f);
  }
}

TEST(Ease, InOutCurvesAreSymmetric) {
  // Steps through the enum in threes, which needs each family to be in the order in, out, in-out.
  // Linear belongs to no such family and is left out.
  for (int e = static_cast<int>(Ease::InOutSine); e <= static_cast<int>(Ease::InOutBounce); e += 3) {
    Ease ease = static_cast<Ease>(e);
    SCOPED_TRACE(std::string(eng::EaseName(ease)));
    // The values at t and 1 - t must add up to 1: in-out cubic gives 0.004 at 0.1 and 0.996 at
    // 0.9.
    for (float t : {0.1f, 0.23f, 0.4f})
      EXPECT_NEAR(eng::Evaluate(ease, t) + eng::Evaluate(ease, 1 - t), 1.0f, 1e-4f);
  }
}

}  // namespace
