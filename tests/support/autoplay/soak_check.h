#pragma once
// A soak: many visits in a row in one process, one sample per visit; the figures are printed
// and growth past a small margin fails.
#include <gtest/gtest.h>

#include <iostream>

#include "support/autoplay/autoplay_run.h"
#include "support/autoplay/soak_sample.h"

namespace autoplay {

inline void SoakVisits(unsigned long long seed, int visits) {
  std::vector<SoakSample> samples;
  RunSetup setup;
  setup.seed = seed;
  setup.entry = Entry::Mixed;
  setup.visits = visits;
  // One frame drawn per visit, at the sample (frames at random moments can meet the fade
  // crash that AutoplayFound.FadeAlmostClosedIsDrawn replays).
  setup.renderEvery = 0;
  setup.storeSettled = [&](GameSession&) { samples.push_back(Sample()); };
  RunResult r = RunPlayers(setup);
  ASSERT_TRUE(r.ok) << "after " << r.visits.size() << " visits: " << r.failure;
  std::cout << SoakTable(samples);
  SoakGrowth g = Growth(samples, 3);
  std::cout << "growth from the start to the end: " << g.objects << " objects, " << g.tweens << " tweens, "
            << g.calls << " timed calls, " << g.textures << " textures (" << g.textureMb << " MB), "
            << g.heapMb << " MB heap, " << g.residentMb << " MB resident\n";
  const SoakSample& start = samples[3];
  EXPECT_LE(g.objects, 2 + start.objects / 100) << "scene objects grow from visit to visit";
  EXPECT_LE(g.tweens, 4) << "tweens pile up from visit to visit";
  EXPECT_LE(g.textures, 4 + start.textures / 10) << "textures pile up from visit to visit";
  EXPECT_LE(g.residentMb, 12 + start.residentMb / 20) << "resident memory grows from visit to visit";
  EXPECT_LE(g.calls, 2) << "timed calls or routines pile up from visit to visit";
  // The heap may grow only as the raster cache fills towards its budget (a picture size met
  // for the first time now and then); anything else held on from visit to visit fails here,
  // long before resident memory shows it.
  EXPECT_LE(g.heapMb - g.textureMb, 1.0 + start.heapMb / 100) << "the heap grows from visit to visit";
}

}  // namespace autoplay
