// The presets pass their parameters to the right place and apply the common settings.
#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "feedback/tween_animation_class.h"
#include "feedback_fixture.h"

using ClassForAnimation::TweenAnimationClass;
using eng::Ease;
using eng::LoopType;
using eng::Vec3;

namespace {

// Tests start presets on one object and advance the engine by hand, then compare the transform and
// the number of completions at chosen moments.
class Preset : public feedbacktest::Scene {
 protected:
  eng::SceneObject* obj = nullptr;
  int done = 0;
  // The base SetUp goes first, because find() needs its scene.
  void SetUp() override {
    Scene::SetUp();
    obj = find("Receiver");
  }
  // Each callback adds to the same counter, so a test with several tweens checks a running total.
  // It captures the fixture and must not be called after the test has ended.
  ClassForAnimation::OnComplete count() {
    return [this] { ++done; };
  }
};

TEST_F(Preset, MovesAndScalesReachTheirValuesAfterDelayAndComplete) {
  struct Case {
    const char* name;
    void (*start)(eng::SceneObject*, ClassForAnimation::OnComplete);
    Vec3 position, scale;
  };
  // After the target value come duration, delay, loop count, loop type and ease. The lambdas
  // capture nothing, which is what lets them convert to the plain function pointer in Case.
  const Case cases[] = {
      {"DoMove",
       [](eng::SceneObject* o, auto c) {
         TweenAnimationClass::DoMove(o, {1, 2, 3}, 0.5f, 0.5f, 1, LoopType::Restart, Ease::Linear, c);
       },
       {1, 2, 3},
       {1, 1, 1}},
      {"DoMoveX",
       [](eng::SceneObject* o, auto c) {
         TweenAnimationClass::DoMoveX(o, 4, 0.5f, 0.5f, 1, LoopType::Restart, Ease::OutBounce, c);
       },
       {4, 0, 0},
       {1, 1, 1}},
      {"DoMoveY",
       [](eng::SceneObject* o, auto c) {
         TweenAnimationClass::DoMoveY(o, -4, 0.5f, 0.5f, 1, LoopType::Restart, Ease::InElastic, c);
       },
       {0, -4, 0},
       {1, 1, 1}},
      {"DoLocalMove",
       [](eng::SceneObject* o, auto c) {
         TweenAnimationClass::DoLocalMove(o, {5, 5, 0}, 0.5f, 0.5f, 1, LoopType::Restart, Ease::Linear, c);
       },
       {5, 5, 0},
       {1, 1, 1}},
      {"DoLocalMoveX",
       [](eng::SceneObject* o, auto c) {
         // With a single loop, Yoyo has no return pass, so the object stays at 14.5 just as with
         // Restart.
         TweenAnimationClass::DoLocalMoveX(o, 14.5f, 0.5f, 0.5f, 1, LoopType::Yoyo, Ease::Linear, c);
       },
       {14.5f, 0, 0},
       {1, 1, 1}},
      {"DoLocalMoveY",
       [](eng::SceneObject* o, auto c) {
         TweenAnimationClass::DoLocalMoveY(o, 4.54f, 0.5f, 0.5f, 1, LoopType::Restart, Ease::Linear, c);
       },
       {0, 4.54f, 0},
       {1, 1, 1}},
      {"DoScale",
       [](eng::SceneObject* o, auto c) {
         TweenAnimationClass::DoScale(o, {0.61f, 0.61f, 0.61f}, 0.5f, 0.5f, 1, LoopType::Restart,
                                      Ease::Linear, c);
       },
       {0, 0, 0},
       {0.61f, 0.61f, 0.61f}},
      {"DoScaleX",
       [](eng::SceneObject* o, auto c) {
         TweenAnimationClass::DoScaleX(o, 2, 0.5f, 0.5f, 1, LoopType::Restart, Ease::Linear, c);
       },
       {0, 0, 0},
       {2, 1, 1}},
      {"DoScaleY",
       [](eng::SceneObject* o, auto c) {
         TweenAnimationClass::DoScaleY(o, 0, 0.5f, 0.5f, 1, LoopType::Restart, Ease::Linear, c);
       },
       {0, 0, 0},
       {1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one object. Without the reset, DoMoveX would start from DoMove's (1, 2, 3)
    // and end at (4, 2, 3) instead of (4, 0, 0).
    obj->transform().setLocalPosition({});
    obj->transform().setLocalScale({1, 1, 1});
    done = 0;
    c.start(obj, count());
    // 0.45 s is still inside the 0.5 s delay; the further 0.55 s brings the total to 1 s, which is
    // delay plus duration.
    seconds(0.45f);
    EXPECT_EQ(obj->transform().localPosition(), (Vec3{}));  // still waiting out the delay
    EXPECT_EQ(obj->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(done, 0);
    seconds(0.55f);
    // World position is compared for the local moves too, which works because the object's
    // parents, if it has them, add no offset.
    EXPECT_EQ(obj->transform().position(), c.position);
    EXPECT_EQ(obj->transform().localScale(), c.scale);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(Preset, JumpTakesPowerThenCountThenDuration) {
  obj->transform().setPosition({0, 0, 0});
  // Power 3, two hops, 1 s, no delay. Each hop lasts 0.5 s, so the peak of 3 comes at 0.25 s and
  // the first landing at 0.5 s. Swapping power and count would give a peak of 2.
  TweenAnimationClass::DoJump(obj, {2, 0, 0}, 3, 2, 1, 0, 1, LoopType::Restart, Ease::Linear, count());
  seconds(0.25f);
  EXPECT_NEAR(obj->transform().position().y, 3, 1e-4f);  // top of the first of two hops
  seconds(0.25f);
  EXPECT_NEAR(obj->transform().position().y, 0, 1e-4f);
  seconds(0.5f);
  EXPECT_EQ(obj->transform().position(), (Vec3{2, 0, 0}));
  EXPECT_EQ(done, 1);
  eng::SceneObject* item = find("Item");
  TweenAnimationClass::DoLocalJump(item, {0, 0.25f, 0}, 1, 1, 0.5f, 0, 1, LoopType::Restart, Ease::Linear,
                                   count());
  seconds(0.5f);
  EXPECT_EQ(item->transform().localPosition(), (Vec3{0, 0.25f, 0}));
  // The counter still holds the first jump's completion, hence 2.
  EXPECT_EQ(done, 2);
}

TEST_F(Preset, PunchTakesElasticityThenVibrato) {
  // Elasticity 0 never swings below the start; vibrato 1 over 1 s is a single out and back.
  TweenAnimationClass::DoPunchPositions(obj, {1, 0, 0}, 0, 1, 1, 0, 1, LoopType::Restart, Ease::Linear,
                                        count());
  // Half of the 1 s duration is the turning point, where the whole punch of 1 unit is reached.
  seconds(0.5f);
  EXPECT_NEAR(obj->transform().localPosition().x, 1, 1e-4f);
  seconds(0.5f);
  EXPECT_EQ(obj->transform().localPosition(), (Vec3{}));
  TweenAnimationClass::DoPunchScale(obj, {0.5f, 0.5f, 0}, 1, 10, 0.5f, 0, 2, LoopType::Yoyo, Ease::Linear,
                                    count());
  // Two loops of 0.5 s take 1 s. A punch ends where it began, so the scale is back at 1 whichever
  // way the last loop ran.
  seconds(1);
  EXPECT_EQ(obj->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(done, 2);
}

TEST_F(Preset, EndlessYoyoPunchRunsUntilKilledAndNeverCompletes) {
  TweenAnimationClass::DoPunchRotation(obj, {0, 0, 1.5f}, 10, 10, 0.25f, 0, -1, LoopType::Yoyo, Ease::Linear,
                                       count());
  // A loop count of -1 repeats without end: 30 s is 120 passes of 0.25 s, and the tween is still
  // counted.
  seconds(30);
  EXPECT_EQ(eng::Tween::Count(obj), 1);
  EXPECT_EQ(eng::Tween::Kill(obj->transform()), 1);
  seconds(1);
  // Killing a tween does not run its completion callback.
  EXPECT_EQ(done, 0);
}

TEST_F(Preset, ShakesTakeStrengthThenRandomnessThenVibratoAndSettleBack) {
  eng::Random::Seed(3);
  // Starting from 5 degrees rather than 0 shows that the shake returns to the angle it found, not
  // to zero.
  obj->transform().setLocalEulerAngles({0, 0, 5});
  TweenAnimationClass::DoShakePosition(obj, 0.3f, 0, 20, 1, 0, 1, LoopType::Restart, Ease::Linear, count());
  TweenAnimationClass::DoShakeRotation(obj, 20, 90, 20, 1, 0, 1, LoopType::Restart, Ease::Linear, count());
  TweenAnimationClass::DoShakeScale(obj, 0.2f, 90, 20, 1, 0, 1, LoopType::Restart, Ease::Linear, count());
  float far = 0;
  // 20 steps of 0.05 s add up to the 1 s duration, so all three shakes end with the last step.
  for (int i = 0; i < 20; ++i) {
    engine.step(0.05f);
    Vec3 p = obj->transform().localPosition();
    // Keeps the largest offset seen on a single axis. Sampling at every step matters, because the
    // object is back at its start by the end.
    far = std::max(far, std::max(std::fabs(p.x), std::fabs(p.y)));
  }
  EXPECT_GT(far, 0.05f);
  EXPECT_LE(far, 0.3f + 1e-4f);  // strength is the first value, not the randomness (0) or vibrato (20)
  EXPECT_EQ(obj->transform().localPosition(), (Vec3{}));
  EXPECT_EQ(obj->transform().localEulerAngles(), (Vec3{0, 0, 5}));
  EXPECT_EQ(obj->transform().localScale(), (Vec3{1, 1, 1}));
  // The three shakes run side by side on position, rotation and scale, and each one completes
  // once.
  EXPECT_EQ(done, 3);
}

}  // namespace
