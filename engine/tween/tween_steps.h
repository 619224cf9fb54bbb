#pragma once
// A chain of steps that hand on when something they started is over (usually a tween's
// completion), written top to bottom instead of as callbacks nested in callbacks:
//
//   TweenSteps(owner)
//       .then([](TweenSteps::Next next) { Tween::Jump(box, home, 3, 1, 1).OnComplete(next); })
//       .then([](TweenSteps::Next next) { lid->setActive(true); next(); })
//       .run();
//
// Each step runs inside the completion that ends the step before it, so the timing is exactly
// that of the nested callbacks. A step that never calls `next` ends the chain there; once the
// owner is gone no further step runs.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace eng {

class TweenSteps {
 public:
  using Next = std::function<void()>;
  using Step = std::function<void(Next)>;

  explicit TweenSteps(Object* owner) : chain_(std::make_shared<Chain>()) {
    chain_->owner = Ref<Object>(owner);
  }

  TweenSteps& then(Step step) {
    chain_->steps.push_back(std::move(step));
    return *this;
  }
  // Starts the first step now.
  void run() { Run(chain_, 0); }

 private:
  struct Chain {
    Ref<Object> owner;
    std::vector<Step> steps;
  };
  std::shared_ptr<Chain> chain_;

  static void Run(const std::shared_ptr<Chain>& chain, size_t i) {
    if (i >= chain->steps.size() || !chain->owner) return;
    chain->steps[i]([chain, i] { Run(chain, i + 1); });
  }
};

}  // namespace eng
