#include "engine/core/background_jobs.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/threads.h"

namespace eng {

namespace {
std::atomic<void (*)()> g_workerEnd{nullptr};
}  // namespace

class BackgroundJobs::Impl : public System {
 public:
  BackgroundJobs facade{this};

  Impl() {
    if (CanStartThreads())
      worker_ = std::thread([this] {
        loop();
        if (void (*atEnd)() = g_workerEnd.load()) atEnd();
      });
  }
  ~Impl() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      todo_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
  }

  void run(std::function<Done()> work) {
    if (!worker_.joinable()) {  // no threads here: the work runs now, its answer next frame
      Done d = work();
      std::lock_guard lock(mutex_);
      done_.push_back(std::move(d));
      ++pending_;
      return;
    }
    {
      std::lock_guard lock(mutex_);
      todo_.push_back(std::move(work));
      ++pending_;
    }
    wake_.notify_one();
  }

  int pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
  }

  void frame(float) override {
    std::deque<Done> ready;
    {
      std::lock_guard lock(mutex_);
      // Taken out under the lock but called after it is released, so an answer may itself call
      // run() or pending() without a deadlock.
      ready.swap(done_);
      pending_ -= static_cast<int>(ready.size());
    }
    for (auto& d : ready)
      if (d) d();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<Done()>> todo_;
  std::deque<Done> done_;
  int pending_ = 0;
  bool stop_ = false;
  std::thread worker_;  // last: it starts once the members above exist (if threads can start)

  void loop() {
    for (;;) {
      std::function<Done()> work;
      {
        std::unique_lock lock(mutex_);
        // The condition is checked under the lock before sleeping, so a job queued before the wait
        // begins is not missed.
        wake_.wait(lock, [this] { return stop_ || !todo_.empty(); });
        if (stop_) return;
        work = std::move(todo_.front());
        todo_.pop_front();
      }
      Done d = work();
      std::lock_guard lock(mutex_);
      // An answer finished during shutdown is dropped: the destructor is already waiting to join,
      // and no frame will come to call it.
      if (stop_) return;
      done_.push_back(std::move(d));
    }
  }
};

BackgroundJobs& BackgroundJobs::Of(Engine& engine) {
  if (BackgroundJobs* b = engine.service<BackgroundJobs>()) return *b;
  auto impl = std::make_unique<Impl>();
  // The facade lives inside the Impl object, so its address stays good when the unique_ptr is
  // moved.
  BackgroundJobs* b = &impl->facade;
  engine.addSystem(std::move(impl), -90);  // like web answers: before the game's systems run
  engine.setService<BackgroundJobs>(b);
  return *b;
}

void BackgroundJobs::run(std::function<Done()> work) { impl_->run(std::move(work)); }
void BackgroundJobs::SetWorkerEnd(void (*atEnd)()) { g_workerEnd = atEnd; }
int BackgroundJobs::pending() const { return impl_->pending(); }

}  // namespace eng
