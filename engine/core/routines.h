#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace eng {

class Component;

// Runs the routines of all components.
class Routines {
 public:
  ~Routines();
  void start(Component* owner, Routine routine, double now);
  void stopAll(const Component* owner);
  void run(double now);  // resumes those whose wait is over
  void clear();
  size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    Ref<Component> owner;
    const Component* ownerPtr;
    Routine::Handle handle;
    bool justStarted = false;
    bool stopped = false;
  };
  std::vector<Entry> entries_;
  bool resume(Entry& e, double now);  // false when finished
};

}  // namespace eng
