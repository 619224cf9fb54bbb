// The shapes of the motions: jumps, punches, shakes, rotations, generic values.
#include <algorithm>

#include "engine/core/random.h"
#include "tween_fixture.h"

using eng::Ease;
using eng::Tween;
using eng::Vec3;
using tweentest::ExpectNear;

namespace {

class Motion : public tweentest::Stage {
 protected:
  // Runs `s` seconds in 1/100 s frames and returns the lowest and highest value of `read`.
  template <class F>
  std::pair<float, float> track(float s, F read) {
    float lo = read(), hi = read();
    for (int i = 0; i < static_cast<int>(s * 100 + 0.5f); ++i) {
      engine.step(0.01f);
      lo = std::min(lo, read());
      hi = std::max(hi, read());
    }
    return {lo, hi};
  }
};

TEST_F(Motion, JumpPeaksAtItsPowerAndLandsExactlyOnTheEnd) {
  a->transform().setPosition({0, 1, 0});
  Tween::Jump(a, {4, 1, 0}, 2, 1, 1).SetEase(Ease::Linear);
  frames(5, 0.1f);
  ExpectNear(a->transform().position(), {2, 3, 0});  // half way along, at the top of the hop
  frames(5, 0.1f);
  EXPECT_EQ(a->transform().position(), (Vec3{4, 1, 0}));

  // Three hops down a slope: each rises 0.5 above the line between start and end.
  b->transform().setPosition({0, 0, 0});
  Tween::Jump(b, {0, -3, 0}, 0.5f, 3, 1.2f).SetEase(Ease::Linear);
  frames(2, 0.1f);  // the top of hop 1 (at a sixth of the way)
  EXPECT_NEAR(b->transform().position().y, -0.5f + 0.5f, 1e-4f);
  frames(2, 0.1f);  // the end of hop 1
  EXPECT_NEAR(b->transform().position().y, -1, 1e-4f);
  frames(2, 0.1f);
  EXPECT_NEAR(b->transform().position().y, -1.5f + 0.5f, 1e-4f);
  frames(6, 0.1f);
  EXPECT_EQ(b->transform().position(), (Vec3{0, -3, 0}));
}

TEST_F(Motion, LocalJumpLandsOnTheLocalPointUnderAMovedParent) {
  Tween::LocalJump(child, {-1, 0.25f, 0}, 2.5f, 1, 1);
  auto [lo, hi] = track(1, [&] { return child->transform().localPosition().y; });
  EXPECT_EQ(child->transform().localPosition(), (Vec3{-1, 0.25f, 0}));
  EXPECT_NEAR(hi, 0.625f + 2.5f, 0.05f);  // the hop's top over the line's middle (default easing)
  EXPECT_GE(lo, 0.25f - 1e-4f);
}

TEST_F(Motion, PunchesSwingAndEndOnTheStartValue) {
  a->transform().setLocalPosition({1, 2, 0});
  a->transform().setLocalEulerAngles({0, 0, 30});
  a->transform().setLocalScale({0.5f, 0.5f, 1});
  Tween::PunchPosition(a, {1, 0, 0}, 1, 10, 1).SetEase(Ease::Linear);
  Tween::PunchRotation(a, {0, 0, 25}, 0.5f, 1, 1).SetEase(Ease::Linear).SetLoops(3, eng::LoopType::Yoyo);
  Tween::PunchScale(a, {0.2f, 0.2f, 0}, 0.8f, 5, 0).SetEase(Ease::Linear);
  float xLo = 1, xHi = 1, sLo = 0.5f, sHi = 0.5f, rHi = 30;
  for (int i = 0; i < 150; ++i) {
    engine.step(0.01f);
    Vec3 p = a->transform().localPosition();
    xLo = std::min(xLo, p.x);
    xHi = std::max(xHi, p.x);
    sLo = std::min(sLo, a->transform().localScale().x);
    sHi = std::max(sHi, a->transform().localScale().x);
    rHi = std::max(rHi, a->transform().localEulerAngles().z);
    EXPECT_EQ(p.y, 2);  // a punch along x stays on its axis
  }
  EXPECT_NEAR(xHi, 2, 1e-3f);             // the full punch first
  EXPECT_NEAR(xLo, 1 - 8.0f / 9, 1e-3f);  // elasticity 1 swings back past the start, a little less far
  EXPECT_NEAR(sHi, 0.7f, 1e-3f);
  EXPECT_GE(sLo, 0.5f - 1e-6f);  // elasticity 0 never goes below the start
  EXPECT_NEAR(rHi, 55, 1e-3f);
  EXPECT_EQ(a->transform().localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(a->transform().localEulerAngles(), (Vec3{0, 0, 30}));
  EXPECT_EQ(a->transform().localScale(), (Vec3{0.5f, 0.5f, 1}));
}

TEST_F(Motion, ShakesStayWithinStrengthEndOnTheStartAndReplayWithTheSeed) {
  auto shake = [&] {
    eng::Random::Seed(42);
    a->transform().setLocalPosition({5, 5, 0});
    Tween::ShakePosition(a, 1, 0.5f, 10, 90, true);
    std::vector<Vec3> path;
    float far = 0;
    for (int i = 0; i < 100; ++i) {
      engine.step(0.01f);
      Vec3 p = a->transform().localPosition();
      path.push_back(p);
      far = std::max(far, eng::Distance(p, {5, 5, 0}));
      EXPECT_EQ(p.z, 0);  // a single strength leaves the drawing depth alone
    }
    EXPECT_GT(far, 0.2f);
    EXPECT_LE(far, 0.5f + 1e-4f);
    EXPECT_EQ(a->transform().localPosition(), (Vec3{5, 5, 0}));
    return path;
  };
  EXPECT_EQ(shake(), shake());

  b->transform().setLocalEulerAngles({0, 0, 10});
  b->transform().setLocalScale({1, 1, 1});
  Tween::ShakeRotation(b, 0.5f, 20.0f);
  Tween::ShakeScale(b, 0.5f, 0.3f, 20, 180, false);
  auto [lo, hi] = track(0.5f, [&] { return b->transform().localEulerAngles().z; });
  EXPECT_LT(lo, 10);
  EXPECT_GT(hi, 10);
  EXPECT_EQ(b->transform().localEulerAngles(), (Vec3{0, 0, 10}));
  EXPECT_EQ(b->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(Motion, RotationTheWayAskedOrTheShortestWay) {
  a->transform().setLocalEulerAngles({0, 0, 350});
  Tween::LocalRotateZ(a, 10, 1, true).SetEase(Ease::Linear);
  frames(5, 0.1f);
  EXPECT_NEAR(a->transform().localEulerAngles().z, 360, 1e-3f);  // through 0, not back through 180
  frames(5, 0.1f);
  EXPECT_EQ(a->transform().localEulerAngles().z, 10);  // ends on the angle asked for

  b->transform().setLocalEulerAngles({0, 0, 350});
  Tween::LocalRotateZ(b, 10, 1).SetEase(Ease::Linear);
  frames(5, 0.1f);
  EXPECT_NEAR(b->transform().localEulerAngles().z, 180, 1e-3f);

  // World rotation of a child under a turned parent, all three axes, shortest way.
  parent->transform().setLocalEulerAngles({0, 0, 90});
  child->transform().setLocalEulerAngles({0, 0, 0});
  Tween::Rotate(child, {0, 180, 0}, 1, true).SetEase(Ease::Linear);
  frames(10, 0.1f);
  ExpectNear(child->transform().eulerAngles(), {0, 180, 0});
  ExpectNear(child->transform().localEulerAngles(), {0, 180, -90});
}

TEST_F(Motion, ScaleWholeAndPerAxis) {
  Tween::Scale(a, {2, 3, 1}, 0.5f);
  Tween::ScaleY(b, 0, 0.5f).SetEase(Ease::InBounce);
  Tween::ScaleX(b, 4, 0.5f).SetEase(Ease::OutElastic);
  frames(5, 0.1f);
  EXPECT_EQ(a->transform().localScale(), (Vec3{2, 3, 1}));
  EXPECT_EQ(b->transform().localScale(), (Vec3{4, 0, 1}));
}

TEST_F(Motion, GenericValuesThroughGetterAndSetter) {
  auto* h = a->addComponent<tweentest::Holder>();
  auto get = [h] { return h->value; };
  auto set = [h](float v) { h->value = v; };
  Tween::To(h, get, set, 10.0f, 1).SetEase(Ease::Linear).SetLoops(2, eng::LoopType::Incremental);
  Tween::To(
      h, [h] { return h->color; }, [h](eng::Color c) { h->color = c; }, eng::Color{1, 0, 0.5f, 0}, 0.5f)
      .SetEase(Ease::Linear);
  frames(5, 0.1f);
  EXPECT_NEAR(h->value, 5, 1e-4f);
  EXPECT_EQ(h->color, (eng::Color{1, 0, 0.5f, 0}));
  frames(15, 0.1f);
  EXPECT_EQ(h->value, 20);
  // Speed-based: 0.5 per second over a distance of 1.
  h->value = 0;
  int done = 0;
  Tween::To(h, get, set, 1.0f, 0.5f).SetSpeedBased().OnComplete([&] { ++done; });
  frames(19, 0.1f);
  EXPECT_EQ(done, 0);
  frames(1, 0.1f);
  EXPECT_EQ(done, 1);
  // Vec3 values, and a kill by the component stops them but leaves the object's own tweens.
  Vec3 v;
  Tween::To(
      h, [&] { return v; }, [&](Vec3 x) { v = x; }, Vec3{1, 1, 1}, 1);
  Tween::MoveX(a, 3, 1);
  frames(2, 0.1f);
  EXPECT_EQ(Tween::Kill(h), 1);
  EXPECT_EQ(Tween::Count(a), 1);
}

}  // namespace
