// What both builds share of WebRequests: the requests kept by id, the address check, and the
// frame step that hands the answers to their callbacks. The fetching itself is the build's
// WebTransport (web_transport.h).
#include "engine/platform/web_request.h"

#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/address.h"
#include "engine/platform/web_transport.h"

namespace eng {

class WebRequests::Impl : public System {
 public:
  WebRequests facade{this};

  Impl() : transport_(MakeWebTransport([this](uint64_t id, WebResponse r) { answered(id, std::move(r)); })) {}

  void submit(const std::string& url, WebCallback done, WebRequestOptions options) {
    uint64_t id = ++lastId_;
    callbacks_[id] = std::move(done);
    WebResponse r;
    r.url = url;
    if (std::string why = transport_->unavailable(); !why.empty()) {
      r.error = why;
      answered(id, std::move(r));
    } else if (!IsAllowedAddress(url, AddressUse::Fetch)) {
      Log::Error("Web request refused (only http and https addresses): " + url);
      r.error = "address refused";
      answered(id, std::move(r));
    } else {
      transport_->start(id, url, options);
    }
  }

  int pending() const { return static_cast<int>(callbacks_.size()); }

  void frame(float) override {
    std::deque<std::pair<uint64_t, WebResponse>> finished;
    {
      std::lock_guard lock(mutex_);
      finished.swap(done_);
    }
    for (auto& [id, response] : finished) {
      auto it = callbacks_.find(id);
      if (it == callbacks_.end()) continue;
      WebCallback cb = std::move(it->second);
      callbacks_.erase(it);
      if (cb) cb(response);
    }
  }

 private:
  std::mutex mutex_;
  std::deque<std::pair<uint64_t, WebResponse>> done_;  // under mutex_
  std::map<uint64_t, WebCallback> callbacks_;          // main thread only
  uint64_t lastId_ = 0;
  // Last, so it goes first: a worker still running must not answer into freed queues.
  std::unique_ptr<WebTransport> transport_;

  void answered(uint64_t id, WebResponse r) {
    std::lock_guard lock(mutex_);
    done_.emplace_back(id, std::move(r));
  }
};

void JudgeAnswer(WebResponse& r, bool tooLarge, size_t maxBytes, const std::string& failure) {
  if (tooLarge) {
    r.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
    r.body.clear();
  } else if (!failure.empty()) {
    r.error = failure;
  } else if (r.status < 200 || r.status > 299) {
    r.error = "HTTP status " + std::to_string(r.status);
  } else {
    r.ok = true;
  }
}

WebRequests& WebRequests::Of(Engine& engine) {
  if (WebRequests* w = engine.service<WebRequests>()) return *w;
  auto impl = std::make_unique<Impl>();
  // Taken before the system is moved into the engine; the facade lives inside the heap object, so
  // the pointer stays good.
  WebRequests* w = &impl->facade;
  engine.addSystem(std::move(impl), -100);  // answers arrive before other systems run
  engine.setService<WebRequests>(w);
  return *w;
}

void WebRequests::GetText(const std::string& url, WebCallback done, WebRequestOptions options) {
  impl_->submit(url, std::move(done), options);
}

void WebRequests::GetPicture(const std::string& url, WebCallback done, WebRequestOptions options) {
  impl_->submit(url, std::move(done), options);
}

int WebRequests::pending() const { return impl_->pending(); }

}  // namespace eng
