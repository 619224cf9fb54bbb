#pragma once
// Work that must not hold up a frame (decoding and encoding pictures from outside, writing
// their cache files) runs on one worker thread; what it gives back runs on the main thread,
// during the engine's frame step, so callers never need a lock. The service goes away with
// the engine: the job in progress finishes, the others are dropped unanswered.
#include <functional>

namespace eng {

class Engine;

class BackgroundJobs {
 public:
  // The engine's worker, made and added as a frame system on first use.
  static BackgroundJobs& Of(Engine& engine);

  // `work` runs on the worker and must touch nothing of the game (no log, no scene objects);
  // the function it returns runs on the main thread.
  using Done = std::function<void()>;
  void run(std::function<Done()> work);
  // Jobs given and not yet answered.
  int pending() const;
  // Runs on each worker as it ends: a library that keeps per-thread state for threads it did
  // not start (SDL's error text, set by a picture that fails to decode) frees it there.
  static void SetWorkerEnd(void (*atEnd)());

  class Impl;
  explicit BackgroundJobs(Impl* impl) : impl_(impl) {}

 private:
  Impl* impl_;  // owned by the frame system the engine holds
};

}  // namespace eng
