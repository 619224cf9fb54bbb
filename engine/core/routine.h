#pragma once
// Timed routines written as C++20 coroutines:
//
//   Routine Blink() {
//     co_await WaitForSeconds(2);
//     light->setActive(false);
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait, and is resumed by the engine after the frame's
// updates once its wait is over. It belongs to the component that started it and stops
// (without running further) when that object is hidden or destroyed.
// libc++ 14 (the web build's) has coroutines only as <experimental/coroutine>; clang finds
// their traits there, and the two names used here are brought in beside the standard ones.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using experimental::coroutine_handle;
using experimental::suspend_always;
}  // namespace std
#endif
#include <functional>
#include <utility>

namespace eng {

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
};
// Waits until the next frame.
struct NextFrame {};
// Waits until the condition holds (checked once a frame).
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
};

class Routine {
 public:
  struct promise_type {
    double wakeTime = 0;  // simulated time to resume at
    bool nextFrame = false;
    std::function<bool()> until;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }

 private:
  Handle h_{};
};

}  // namespace eng
