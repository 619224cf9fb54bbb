#pragma once
// Per-frame costs of a run, for the benchmarks: each frame's CPU time (this thread) and the
// wall time since the frame before, plus the moment the first frame was presented. Written
// as text when the run ends:
//   first_present_ns <CLOCK_MONOTONIC nanoseconds>    -1: nothing was presented
//   vm_hwm_kb <the process's peak resident memory so far, from /proc/self/status>
//   <cpu ms> <wall ms>        one line per frame
// CLOCK_MONOTONIC is shared by every process of the machine, so a launcher that notes the
// clock before it starts the game gets the time to the first frame from the first line.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FrameStats {
 public:
  explicit FrameStats(std::string file) : file_(std::move(file)) {}
  bool on() const { return !file_.empty(); }
  void frameStart();
  // `presented`: the frame was shown on the screen.
  void frameEnd(bool presented);
  // Writes the file; false (after an error line) when it cannot.
  bool write() const;

 private:
  std::string file_;
  int64_t firstPresentNs_ = -1;
  int64_t cpuStartNs_ = 0;
  int64_t lastEndNs_ = -1;
  struct Frame {
    float cpuMs, wallMs;
  };
  std::vector<Frame> frames_;
};

}  // namespace eng
