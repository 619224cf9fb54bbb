#include "engine/platform/frame_stats.h"

#include <time.h>

#include <cstdio>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {

namespace {
int64_t Now(clockid_t clock) {
  timespec ts{};
  // Without a thread CPU clock (a browser's page, which has one thread) the frame's CPU time
  // is its wall time.
  if (clock_gettime(clock, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
// VmHWM of this process; its own memory only, where a parent's rusage would also count the
// pages a forked launcher shared with it before the exec.
long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  for (long kb; status >> key;) {
    if (key == "VmHWM:" && status >> kb) return kb;
    status.ignore(1 << 12, '\n');
  }
  return -1;
}
}  // namespace

void FrameStats::frameStart() {
  if (!on()) return;
  cpuStartNs_ = Now(CLOCK_THREAD_CPUTIME_ID);
  // The first frame has no earlier end to count from, so its wall time begins at its own start.
  if (lastEndNs_ < 0) lastEndNs_ = Now(CLOCK_MONOTONIC);
}

void FrameStats::frameEnd(bool presented) {
  if (!on()) return;
  int64_t now = Now(CLOCK_MONOTONIC);
  if (presented && firstPresentNs_ < 0) firstPresentNs_ = now;
  // The clock belongs to the calling thread, so frameStart and frameEnd must run on the same one.
  // Dividing by 1e6 turns 4,000,000 ns into 4 ms.
  float cpu = static_cast<float>(Now(CLOCK_THREAD_CPUTIME_ID) - cpuStartNs_) / 1e6f;
  float wall = static_cast<float>(now - lastEndNs_) / 1e6f;
  lastEndNs_ = now;
  frames_.push_back({cpu, wall});
}

bool FrameStats::write() const {
  if (!on()) return true;
  std::string text = "first_present_ns " + std::to_string(firstPresentNs_) + "\n";
  text += "vm_hwm_kb " + std::to_string(PeakResidentKb()) + "\n";
  char line[64];
  for (const Frame& f : frames_) {
    std::snprintf(line, sizeof line, "%.3f %.3f\n", static_cast<double>(f.cpuMs),
                  static_cast<double>(f.wallMs));
    text += line;
  }
  if (Paths::WriteFileAtomic(file_, text)) return true;
  Log::Error("Cannot write the frame stats " + file_);
  return false;
}

}  // namespace eng
