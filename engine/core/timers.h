#pragma once
// Timed calls of a component's registered method by name, once or repeating. Keyed by
// (component, name); cancelled when the component goes. Unknown names are refused when asked.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

namespace eng {

class Component;

class Timers {
 public:
  bool invoke(Component* target, std::string_view method, float delay, float repeatRate = -1);
  void cancel(Component* target, std::string_view method);
  void cancelAll(Component* target);
  bool isInvoking(const Component* target, std::string_view method) const;
  // Runs the calls that are due at time `now`, in the order they fall due.
  void run(double now);
  void clear() { calls_.clear(); }
  size_t pending() const { return calls_.size(); }

 private:
  struct Call {
    Ref<Component> target;
    std::string method;
    double due;
    float rate;  // < 0: once
    unsigned long seq;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  unsigned long seq_ = 0;
  double now_ = 0;
};

}  // namespace eng
