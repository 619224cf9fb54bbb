#include "engine/core/threads.h"

#include <system_error>
#include <thread>

namespace eng {

bool CanStartThreads() {
  // Tried once: a thread that does nothing, joined at once.
  static const bool can = [] {
    try {
      std::thread([] {}).join();
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }();
  return can;
}

}  // namespace eng
