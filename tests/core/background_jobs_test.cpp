// Work handed to the worker runs off the main thread; its answers run on the main thread, in
// a frame step, in order; an engine that goes away drops the answers still owed.
#include "engine/core/background_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/engine.h"

namespace {

TEST(BackgroundJobs, WorkRunsOffTheFrameAndAnswersInAFrameStepInOrder) {
  eng::Engine engine;
  auto& jobs = eng::BackgroundJobs::Of(engine);
  const auto main = std::this_thread::get_id();
  std::vector<int> answered;
  std::atomic<int> offMain{0};
  for (int i = 0; i < 5; ++i)
    jobs.run([&, i] {
      if (std::this_thread::get_id() != main) ++offMain;
      return eng::BackgroundJobs::Done([&, i] {
        EXPECT_EQ(std::this_thread::get_id(), main);
        answered.push_back(i);
      });
    });
  EXPECT_TRUE(answered.empty()) << "nothing answers outside a frame step";
  for (int tries = 0; jobs.pending() > 0 && tries < 5000; ++tries) {
    engine.step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(answered, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(offMain.load(), 5);
}

TEST(BackgroundJobs, AnEngineThatGoesAwayDropsWhatIsStillOwed) {
  std::atomic<bool> ran{false};
  bool answered = false;
  {
    eng::Engine engine;
    auto& jobs = eng::BackgroundJobs::Of(engine);
    jobs.run([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ran = true;
      return eng::BackgroundJobs::Done([&] { answered = true; });
    });
    for (int i = 0; i < 20; ++i) jobs.run([] { return eng::BackgroundJobs::Done(); });
  }
  EXPECT_FALSE(answered);
}

}  // namespace
