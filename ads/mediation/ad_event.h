#pragma once
// A list of handlers that the mediation layer calls when something happens to an ad.
// Handlers may detach themselves (or others) while the event is being delivered.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace mediation {

template <class... A>
class AdEvent {
 public:
  using Handler = std::function<void(A...)>;

  int add(Handler h) {
    handlers_.push_back({++lastId_, std::move(h)});
    return lastId_;
  }
  void remove(int id) {
    handlers_.erase(
        std::remove_if(handlers_.begin(), handlers_.end(), [id](auto& e) { return e.first == id; }),
        handlers_.end());
  }
  size_t count() const { return handlers_.size(); }

  void emit(A... args) const {
    auto copy = handlers_;  // a handler may change the list
    for (auto& [id, h] : copy)
      if (attached(id)) h(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int lastId_ = 0;
  bool attached(int id) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [id](auto& e) { return e.first == id; });
  }
};

}  // namespace mediation
