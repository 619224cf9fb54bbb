#pragma once
// How the executable was asked to run. Filled by the runner from its flags; modules read it
// when they are installed.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct TimedFile {
  std::string file;
  double at = -1;  // simulated seconds; < 0 means at the end of the run
};

struct RunOptions {
  bool version = false;  // print the version and exit
  bool headless = false;
  unsigned long long seed = 0;
  bool seedGiven = false;
  double seconds = -1;    // stop after this much simulated time; < 0 runs until quit
  std::string scene;      // name or build index to start with; empty: build index 0
  std::string inputFile;  // timed pointer script
  std::vector<TimedFile> screenshots;
  std::vector<TimedFile> dumps;
  std::string dataDir;
  std::string settingsFile;
  int width = 1280, height = 720;  // window (headless: offscreen) size; the screen fits 1280x720 in it
  bool fullscreen = false;
  bool mute = false;           // no sound device at all (headless always)
  std::string frameStatsFile;  // per-frame costs written at exit (benchmarks)
  int fixedRate = 0;  // windowed: > 0 steps exactly 1/fixedRate s a frame instead of the frame's time
};

// The reference screen all pointer positions and UI layouts are expressed in.
constexpr int kReferenceWidth = 1280;
constexpr int kReferenceHeight = 720;

}  // namespace eng
