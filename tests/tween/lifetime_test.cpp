// Targets that go away and completion actions that start or kill tweens.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "tween_fixture.h"

using eng::Ease;
using eng::Tween;
using eng::Vec3;

namespace {

class Lifetime : public tweentest::Stage {};

TEST_F(Lifetime, ADestroyedTargetStopsItsTweensSilently) {
  int done = 0;
  auto* h = b->addComponent<tweentest::Holder>();
  int sets = 0;
  Tween::MoveX(a, 5, 0.5f).OnComplete([&] { ++done; });
  Tween::MoveX(child, 5, 0.5f).OnComplete([&] { ++done; });  // goes with its parent
  Tween::To(
      h, [h] { return h->value; },
      [h, &sets](float v) {
        h->value = v;
        ++sets;
      },
      1.0f, 0.5f)
      .OnComplete([&] { ++done; });
  Tween::MoveY(b, 3, 0.5f).OnComplete([&] { ++done; });  // the object stays, only its component goes
  frames(10);
  engine.destroy(a);
  engine.destroy(parent);
  engine.destroy(h);
  int setsBefore = sets;
  frames(60);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(sets, setsBefore);  // not even the frame of the destroy touches the component
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Lifetime, NoCompletionRunsInTheFrameItsTargetIsDestroyed) {
  // A tween that would finish in the very frame whose updates destroy its target.
  int done = 0;
  Tween::MoveX(a, 1, 0.5f).OnComplete([&] { ++done; });
  frames(29);
  engine.destroy(a);  // as if a component's Update did it during frame 30
  frames(1);
  EXPECT_EQ(done, 0);
}

TEST_F(Lifetime, CompletionActionsMayStartAndKillTweensOfTheirOwnTarget) {
  std::vector<std::string> log;
  // A chain: each completion starts the next tween on the same object.
  Tween::MoveX(a, 1, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
    log.push_back("first");
    Tween::MoveX(a, 2, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
      log.push_back("second");
      Tween::Kill(a);  // nothing of a's runs now; killing from inside a completion is fine
      Tween::MoveX(a, 9, 0.1f).OnComplete([&] { log.push_back("third"); });
    });
  });
  // A completion that kills its target's other running tweens, which then never complete.
  Tween::Scale(b, 2, 0.1f).OnComplete([&] {
    log.push_back("b scale");
    Tween::Kill(b);
  });
  Tween::MoveY(b, 5, 1).OnComplete([&] { log.push_back("b move"); });
  // A completion that kills everything, including tweens later in the same frame.
  Tween::MoveZ(child, 1, 0.3f).OnComplete([&] {
    log.push_back("killer");
    Tween::KillAll();
  });
  Tween::MoveZ(parent, 1, 0.3f).OnComplete([&] { log.push_back("after killer"); });
  frames(6, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "b scale", "second", "killer"}));
  EXPECT_EQ(a->transform().position().x, 2);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Lifetime, ATweenStartedInACompletionBeginsTheNextFrame) {
  Tween::MoveX(a, 1, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
    Tween::MoveY(a, 1, 0.2f).SetEase(Ease::Linear);
  });
  frames(1, 0.1f);
  EXPECT_EQ(a->transform().position(), (Vec3{1, 0, 0}));
  frames(1, 0.1f);
  EXPECT_NEAR(a->transform().position().y, 0.5f, 1e-5f);
}

TEST_F(Lifetime, ACompletionThatDestroysAnotherTargetStopsItsTweens) {
  int bDone = 0;
  Tween::MoveX(a, 1, 0.1f).OnComplete([&] { engine.destroy(b); });
  Tween::MoveX(b, 1, 0.1f).OnComplete([&] { ++bDone; });  // due in the same frame, after a's
  frames(3, 0.1f);
  EXPECT_EQ(bDone, 0);
}

TEST_F(Lifetime, RecordsAreReusedAndOldHandlesStayDead) {
  eng::TweenHandle first = Tween::MoveX(a, 1, 0.1f);
  frames(2, 0.1f);
  EXPECT_FALSE(first.IsActive());
  eng::TweenHandle second = Tween::MoveX(b, 1, 1);  // takes the freed record
  first.SetLoops(-1).SetEase(Ease::InBack);
  first.Kill();
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(Tween::Count(b), 1);
}

TEST(TweenWithoutModule, StartingATweenWithoutTheModuleOrATargetIsRefusedWithALogLine) {
  eng::LogCapture log;
  {
    eng::Engine engine;
    eng::SceneObject obj("Lonely");
    EXPECT_FALSE(Tween::Move(&obj, {1, 1, 0}, 1).SetEase(Ease::Linear).IsActive());
    EXPECT_TRUE(log.contains("Tween: the tween module is not installed"));
    eng::InstallTween(engine);
    eng::InstallTween(engine);  // a second install changes nothing
    EXPECT_EQ(engine.systemsCount(), 1u);
    log.clear();
    EXPECT_FALSE(Tween::Move(static_cast<eng::SceneObject*>(nullptr), {1, 1, 0}, 1).IsActive());
    EXPECT_FALSE(Tween::To<float>(
                     nullptr, [] { return 0.0f; }, [](float) {}, 1.0f, 1)
                     .IsActive());
    EXPECT_EQ(log.count("not started"), 2);
  }
}

}  // namespace
