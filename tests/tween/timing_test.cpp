// Durations, delays, loops, speed and killing, on world and local moves.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/tween/tween_manager.h"
#include "tween_fixture.h"

using eng::Ease;
using eng::LoopType;
using eng::Tween;
using eng::Vec3;
using tweentest::ExpectNear;

namespace {

class Timing : public tweentest::Stage {};

TEST_F(Timing, MoveEndsExactlyWhenItsTimeRunsOutAndCompletesOnce) {
  int done = 0;
  Tween::Move(a, {3, -2, 1}, 1.0f).OnComplete([&] { ++done; });
  frames(30);
  // Default easing is out-quad: half the time covers three quarters of the way.
  ExpectNear(a->transform().position(), Vec3{3, -2, 1} * 0.75f, 1e-3f);
  frames(29);
  EXPECT_EQ(done, 0);
  EXPECT_NE(a->transform().position(), (Vec3{3, -2, 1}));
  frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(a->transform().position(), (Vec3{3, -2, 1}));
  frames(60);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Timing, WorldAndLocalMovesOfAChildUnderAScaledParent) {
  Tween::Move(child, {14, 4, 0}, 0.5f);
  seconds(0.5f, 0.1f);
  ExpectNear(child->transform().position(), {14, 4, 0});
  ExpectNear(child->transform().localPosition(), {2, 2, 0});  // parent at x 10, scale 2
  Tween::LocalMoveY(child, -1, 0.5f).SetEase(Ease::Linear);
  seconds(0.5f, 0.1f);
  ExpectNear(child->transform().localPosition(), {2, -1, 0});
}

TEST_F(Timing, SingleAxisTweensRunSideBySide) {
  Tween::MoveX(b, 6, 1).SetEase(Ease::Linear);
  Tween::MoveY(b, -3, 0.5f).SetEase(Ease::Linear);
  seconds(0.5f, 0.1f);
  ExpectNear(b->transform().position(), {4, -3, 0});
  seconds(0.5f, 0.1f);
  ExpectNear(b->transform().position(), {6, -3, 0});
}

struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  std::vector<float> xEveryQuarter;  // x at 0.25 s, 0.5 s, ... for a 0 -> 4 move of 1 s, linear
  int completedAt;                   // index into xEveryQuarter where completion has run
};

TEST_F(Timing, LoopKinds) {
  const LoopCase cases[] = {
      {"restart", LoopType::Restart, 2, {1, 2, 3, 0, 1, 2, 3, 4, 4}, 7},
      {"yoyo", LoopType::Yoyo, 2, {1, 2, 3, 4, 3, 2, 1, 0, 0}, 7},
      {"yoyo odd", LoopType::Yoyo, 3, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 4}, 11},
      {"incremental", LoopType::Incremental, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12}, 11},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    a->transform().setPosition({0, 0, 0});
    int done = 0;
    Tween::MoveX(a, 4, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++done; });
    for (size_t i = 0; i < c.xEveryQuarter.size(); ++i) {
      engine.step(0.25f);
      // At a pass boundary a restart shows the next pass's start; both ends are exact.
      EXPECT_NEAR(a->transform().position().x, c.xEveryQuarter[i], 1e-4f)
          << "after " << (i + 1) * 0.25 << " s";
      EXPECT_EQ(done, static_cast<int>(i) >= c.completedAt ? 1 : 0) << "after " << (i + 1) * 0.25 << " s";
    }
    EXPECT_EQ(Tween::Count(a), 0);
  }
}

TEST_F(Timing, LeftoverTimeRunsIntoTheNextPass) {
  Tween::MoveX(a, 1, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
  frames(4, 0.3f);  // 1.2 s: 0.2 s into the second pass
  EXPECT_NEAR(a->transform().position().x, 0.2f, 1e-4f);
  frames(1, 1.5f);  // a frame longer than a pass: 2.7 s, 0.7 into the third
  EXPECT_NEAR(a->transform().position().x, 0.7f, 1e-4f);
}

TEST_F(Timing, EndlessYoyoRunsUntilKilledAndNeverCompletes) {
  int done = 0;
  Tween::LocalMoveX(a, 2, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++done; });
  seconds(100, 0.1f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Tween::Count(a), 1);
  EXPECT_EQ(Tween::Kill(a), 1);
  float x = a->transform().position().x;
  frames(10);
  EXPECT_EQ(a->transform().position().x, x);
  EXPECT_EQ(done, 0);
}

TEST_F(Timing, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  Tween::MoveX(a, 5, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  frames(1, 0.25f);
  a->transform().setPosition({1, 0, 0});  // moved by someone else during the delay
  frames(1, 0.25f);
  EXPECT_EQ(a->transform().position().x, 1);
  frames(2, 0.25f);
  EXPECT_NEAR(a->transform().position().x, 3, 1e-4f);  // from 1 towards 5, half way
  // The delay's own leftover counts: a delay ending mid-frame moves the rest of that frame.
  b->transform().setPosition({0, 0, 0});
  Tween::MoveX(b, 10, 1).SetEase(Ease::Linear).SetDelay(0.1f);
  frames(1, 0.25f);
  EXPECT_NEAR(b->transform().position().x, 1.5f, 1e-4f);
}

TEST_F(Timing, SpeedBasedDurationIsDistanceOverSpeedMeasuredAtStart) {
  int done = 0;
  Tween::Move(a, {3, 4, 0}, 2).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
    ++done;
  });  // 5 units, 2.5 s
  frames(5, 0.25f);
  ExpectNear(a->transform().position(), Vec3{3, 4, 0} * 0.5f);
  frames(4, 0.25f);
  EXPECT_EQ(done, 0);
  frames(1, 0.25f);
  EXPECT_EQ(done, 1);
  // Measured after the delay, from where the object then is: 6 units at 3 per second.
  b->transform().setPosition({0, 0, 0});
  Tween::MoveX(b, 10, 3).SetSpeedBased().SetDelay(1).SetEase(Ease::Linear);
  frames(3, 0.25f);
  b->transform().setPosition({4, 0, 0});
  frames(5, 0.25f);  // 1 s into the tween
  EXPECT_NEAR(b->transform().position().x, 7, 1e-4f);
  frames(4, 0.25f);
  EXPECT_EQ(Tween::Count(b), 0);
}

TEST_F(Timing, ATweenToWhereTheObjectStandsIsAPlainWait) {
  int done = 0;
  a->transform().setPosition({0, 1, 0});
  Tween::MoveY(a, 1, 2).OnComplete([&] { ++done; });
  seconds(1.9f, 0.1f);
  EXPECT_EQ(done, 0);
  seconds(0.1f, 0.1f);
  EXPECT_EQ(done, 1);
  // No length at all: done at the next step, speed-based or not.
  Tween::MoveY(a, 1, 3).SetSpeedBased().OnComplete([&] { ++done; });
  Tween::MoveY(b, 0, 0).OnComplete([&] { ++done; });
  frames(1);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(b->transform().position().y, 0);
}

TEST_F(Timing, KillingStopsWithoutCompletingAndLeavesOthersRunning) {
  std::vector<std::string> log;
  Tween::MoveX(a, 4, 1).OnComplete([&] { log.push_back("a move"); });
  Tween::Scale(a, 2, 1).OnComplete([&] { log.push_back("a scale"); });
  Tween::MoveX(b, 4, 1).OnComplete([&] { log.push_back("b"); });
  eng::TweenHandle own = Tween::MoveY(child, 4, 1).OnComplete([&] { log.push_back("child"); });
  frames(30);
  Vec3 where = a->transform().position();
  EXPECT_EQ(Tween::Kill(a->transform()), 2);  // by its transform, as game code says it
  own.Kill();
  EXPECT_FALSE(own.IsActive());
  own.SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
    log.push_back("late");
  });  // a dead handle ignores it
  frames(60);
  EXPECT_EQ(a->transform().position(), where);
  EXPECT_EQ(log, std::vector<std::string>{"b"});
  Tween::MoveX(a, 0, 1).OnComplete([&] { log.push_back("again"); });
  Tween::MoveX(b, 0, 1).OnComplete([&] { log.push_back("again"); });
  EXPECT_EQ(Tween::KillAll(), 2);
  frames(90);
  EXPECT_EQ(log, std::vector<std::string>{"b"});
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Timing, CompletionsRunInTimeOrderThenStartOrder) {
  std::vector<std::string> log;
  Tween::MoveX(b, 1, 0.5f).OnComplete([&] { log.push_back("b 0.5"); });
  Tween::MoveX(a, 1, 0.2f).OnComplete([&] { log.push_back("a 0.2"); });
  Tween::MoveY(a, 1, 0.5f).OnComplete([&] { log.push_back("a 0.5"); });
  Tween::MoveX(child, 1, 0.1f).SetDelay(0.4f).OnComplete([&] { log.push_back("child 0.1+0.4"); });
  seconds(1, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"a 0.2", "b 0.5", "a 0.5", "child 0.1+0.4"}));
}

// A seeded run replays bit for bit, and what it replays is the jump and the shake asked for:
// three hops of 2 units above the line and back (yoyo), a shake inside its strength that
// settles at zero and follows the seed.
TEST_F(Timing, SameRunSameFrames) {
  auto run = [&](unsigned seed) {
    a->transform().setPosition({0, 0, 0});
    a->transform().setLocalEulerAngles({});
    eng::Random::Seed(seed);
    Tween::Jump(a, {3, 1, 0}, 2, 3, 1.3f).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo);
    Tween::ShakeRotation(a, 1.1f, 30.0f);
    std::vector<float> y, z;
    for (int i = 0; i < 200; ++i) {
      engine.step(static_cast<float>(i % 3 + 1) / 100.0f);  // uneven frames, 4 s in all
      y.push_back(a->transform().position().y);
      z.push_back(a->transform().localEulerAngles().z);
    }
    return std::pair{y, z};
  };
  auto [y, z] = run(7);
  EXPECT_EQ(run(7), std::pair(y, z));

  int hops = 0;
  for (size_t i = 1; i + 1 < y.size(); ++i) hops += y[i] > y[i - 1] && y[i] >= y[i + 1];
  EXPECT_EQ(hops, 6);  // three out, three back
  float top = *std::max_element(y.begin(), y.end());
  EXPECT_GT(top, 2.5f);  // the last hop peaks 2 above a line that has nearly reached 1
  EXPECT_LE(top, 3.0f);
  EXPECT_FLOAT_EQ(y.back(), 0.0f);

  float swing = 0;
  for (float v : z) swing = std::max(swing, std::fabs(v > 180 ? v - 360 : v));
  EXPECT_GT(swing, 1.0f);
  EXPECT_LE(swing, 30.0f + 1e-3f);
  EXPECT_FLOAT_EQ(z.back(), 0.0f);
  EXPECT_NE(run(8).second, z);  // the shake draws from the seeded generator
}

}  // namespace
