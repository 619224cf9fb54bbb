/*
 * Checks delayed calls, repeating calls, coroutines and the retry wait against simulated time.
 * Nothing sleeps: a test advances the engine in fixed steps and looks just before and just after a
 * moment is due. The fixture loads a scene with a single Counter, whose method is called by name
 * and whose coroutine notes how far it got. Hits are also counted in a global, because a destroyed
 * component can no longer be read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/back_off.h"
#include "engine/core/log.h"
#include "test_scene_util.h"

using coretest::Journal;
using coretest::Recorder;

namespace {

// Counts outside the component too, so a call on a destroyed one shows without a sanitizer.
int g_hitsEverywhere = 0;

class Counter : public eng::Component {
 public:
  int hits = 0;
  std::vector<double> times;
  void Hit() {
    ++hits;
    ++g_hitsEverywhere;
    times.push_back(eng::Time::Now());
  }
  // Passes four kinds of point in turn: the start, a timed wait, one frame, and a condition. `out`
  // belongs to the caller and must outlive the routine.
  eng::Routine Sequence(std::vector<std::string>* out) {
    out->push_back("start");
    co_await eng::WaitForSeconds(0.5f);
    out->push_back("half");
    co_await eng::NextFrame{};
    out->push_back("next");
    // Reads the component through `this` whenever the condition is tested, so the routine must not
    // outlive it.
    co_await eng::WaitUntil([this] { return hits > 0; });
    out->push_back("hit");
  }
  template <class B>
  static void Reflect(B& b) {
    // Invoke finds methods by this name; one that is not registered is refused.
    b.method("Hit", &Counter::Hit);
  }
};

class Timing : public ::testing::Test {
 protected:
  eng::Engine engine;
  coretest::SceneFiles files;
  Counter* counter = nullptr;
  void SetUp() override {
    engine.types().add<Counter>("Counter");
    std::string f =
        files.write("s.json", R"({"objects": [{"name": "C", "components": [{"type": "Counter"}]}]})");
    ASSERT_TRUE(engine.scenes().loadSceneFile(f, "T", 0));
    counter = engine.scenes().find("C")->getComponent<Counter>();
  }
};

TEST_F(Timing, TimedCallFiresWhenDueNotBefore) {
  counter->Invoke("Hit", 0.2f);
  for (int i = 0; i < 9; ++i) engine.step(0.02f);  // 0.18 s
  EXPECT_EQ(counter->hits, 0);
  // The tenth step reaches 0.2 s.
  engine.step(0.02f);
  EXPECT_EQ(counter->hits, 1);
  // Another 0.4 s shows that a plain Invoke fires once.
  coretest::Steps(engine, 20, 0.02f);
  EXPECT_EQ(counter->hits, 1);
}

TEST_F(Timing, RepeatingCallAndCancel) {
  counter->InvokeRepeating("Hit", 0.1f, 0.25f);
  coretest::Steps(engine, 50, 0.02f);  // 1 s: at 0.1, 0.35, 0.6, 0.85
  EXPECT_EQ(counter->hits, 4);
  EXPECT_TRUE(counter->IsInvoking("Hit"));
  counter->CancelInvoke("Hit");
  // The next call would be due at 1.1 s, well within this second second.
  coretest::Steps(engine, 50, 0.02f);
  EXPECT_EQ(counter->hits, 4);
  EXPECT_FALSE(counter->IsInvoking("Hit"));
}

TEST_F(Timing, UnknownMethodIsRefusedWithALogLine) {
  eng::LogCapture log;
  counter->Invoke("Nope", 0.1f);
  EXPECT_TRUE(log.contains("Nope couldn't be called"));
  EXPECT_FALSE(counter->IsInvoking("Nope"));
}

// A destroy request cancels the calls at once, also one due in the very next frame (before the
// object is freed at the end of that frame) and when only a parent was asked to go.
TEST_F(Timing, TimedCallsOfADestroyedComponentNeverRun) {
  struct Case {
    const char* what;
    float delay;
    bool destroyParent;
  };
  // At 0.02 s a step, a delay of 0.01 s is due in the very first frame after the request, while
  // 0.1 s falls due only after the object is gone.
  for (const Case& c : {Case{"later", 0.1f, false}, Case{"due next frame", 0.01f, false},
                        Case{"parent destroyed", 0.01f, true}}) {
    SCOPED_TRACE(c.what);
    std::string f = files.write("p.json", R"({"objects": [{"name": "P", "children": [
                                              {"name": "K", "components": [{"type": "Counter"}]}]}]})");
    // Replaces the scene of the fixture, so `counter` must not be used in this test.
    ASSERT_TRUE(engine.scenes().loadSceneFile(f, "P", 0));
    eng::SceneObject* parent = engine.scenes().find("P");
    Counter* kid = engine.scenes().find("K")->getComponent<Counter>();
    g_hitsEverywhere = 0;
    kid->Invoke("Hit", c.delay);
    engine.destroy(c.destroyParent ? parent : &kid->gameObject());
    coretest::Steps(engine, 20, 0.02f);
    // Only the global may be read here: `kid` has been freed.
    EXPECT_EQ(g_hitsEverywhere, 0);
  }
}

TEST_F(Timing, RoutineWaitsAndStopsWhenItsObjectIsHidden) {
  std::vector<std::string> out;
  counter->StartCoroutine(counter->Sequence(&out));
  // The routine runs up to its first wait inside StartCoroutine, with no frame in between.
  EXPECT_EQ(out, (std::vector<std::string>{"start"}));
  coretest::Steps(engine, 24, 0.02f);  // 0.48 s
  EXPECT_EQ(out.size(), 1u);
  // The 25th step reaches 0.5 s.
  coretest::Steps(engine, 1, 0.02f);
  EXPECT_EQ(out.back(), "half");
  coretest::Steps(engine, 1, 0.02f);
  EXPECT_EQ(out.back(), "next");
  counter->gameObject().setActive(false);
  // Fulfils the condition the routine waits for, so only hiding the object can have kept it from
  // going on.
  counter->Hit();
  coretest::Steps(engine, 5, 0.02f);
  EXPECT_EQ(out.back(), "next");  // stopped with its object
}

TEST_F(Timing, RoutineEndsWhenItsObjectIsDestroyed) {
  std::vector<std::string> out;
  counter->StartCoroutine(counter->Sequence(&out));
  engine.destroy(&counter->gameObject());
  // 1.2 s is far beyond the 0.5 s wait. From here only `out` may be read, as the component is
  // gone.
  coretest::Steps(engine, 60, 0.02f);
  EXPECT_EQ(out, (std::vector<std::string>{"start"}));
}

}  // namespace

// Retries outside the game wait 1, 2, 4 ... s up to a cap, whatever the count of failures.
TEST(BackOff, DoublesFromTheFirstWaitUpToTheCap) {
  struct Case {
    int failures;
    float first, most, wait;
  };
  // The wait is first times 2 to the power of failures, held at the cap: 5 failures give 32, 6
  // would give 64 and so give 60. 1000 must not overflow, and a negative count acts like 0. With
  // 0.5 as the first wait, 3 failures give 4.
  for (const Case& c :
       {Case{0, 1, 60, 1}, Case{1, 1, 60, 2}, Case{5, 1, 60, 32}, Case{6, 1, 60, 60}, Case{1000, 1, 60, 60},
        Case{-3, 1, 60, 1}, Case{3, 0.5f, 64, 4}, Case{9, 0.5f, 64, 64}})
    EXPECT_FLOAT_EQ(eng::BackOffDelay(c.failures, c.first, c.most), c.wait) << c.failures << " failures";
}
