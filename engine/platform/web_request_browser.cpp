// Web requests in a page: the browser's fetch (emscripten's Fetch API) instead of libcurl on a
// worker. Its answers come back on the main thread between frames; they are still handed to
// the callbacks during the frame step, as natively. The browser follows redirects itself, and
// a page may only read answers the other site allows it to (CORS).
#include <emscripten/fetch.h>

#include <cstring>
#include <deque>
#include <map>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/address.h"
#include "engine/platform/web_request.h"

namespace eng {

class WebRequests::Impl : public System {
 public:
  WebRequests facade{this};

  ~Impl() override {
    // Requests still running answer into nothing: their user data no longer names a request.
    for (auto& [id, fetch] : running_) {
      fetch->userData = nullptr;
      emscripten_fetch_close(fetch);
    }
  }

  void submit(const std::string& url, WebCallback done, WebRequestOptions options) {
    auto job = std::make_unique<Job>();
    job->id = ++lastId_;
    job->options = options;
    job->response.url = url;
    job->owner = this;
    callbacks_[job->id] = std::move(done);
    if (!IsAllowedAddress(url, AddressUse::Fetch)) {
      Log::Error("Web request refused (only http and https addresses): " + url);
      job->response.error = "address refused";
      done_.push_back(std::move(job));
      return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(options.timeoutMs);
    attr.onsuccess = Finished;
    attr.onerror = Finished;
    Job* raw = job.get();
    attr.userData = raw;
    jobs_[raw->id] = std::move(job);
    uint64_t id = raw->id;
    emscripten_fetch_t* f = emscripten_fetch(&attr, url.c_str());
    if (f && jobs_.count(id)) running_[id] = f;  // not when it failed at once, inside the call
  }

  int pending() const { return static_cast<int>(callbacks_.size()); }

  void frame(float) override {
    std::deque<std::unique_ptr<Job>> finished;
    finished.swap(done_);
    for (auto& job : finished) {
      auto it = callbacks_.find(job->id);
      if (it == callbacks_.end()) continue;
      WebCallback cb = std::move(it->second);
      callbacks_.erase(it);
      if (cb) cb(job->response);
    }
  }

 private:
  struct Job {
    uint64_t id = 0;
    WebRequestOptions options;
    WebResponse response;
    Impl* owner = nullptr;
  };
  std::map<uint64_t, std::unique_ptr<Job>> jobs_;
  std::map<uint64_t, emscripten_fetch_t*> running_;
  std::deque<std::unique_ptr<Job>> done_;
  std::map<uint64_t, WebCallback> callbacks_;
  uint64_t lastId_ = 0;

  static void Finished(emscripten_fetch_t* fetch) {
    auto* job = static_cast<Job*>(fetch->userData);
    if (job) job->owner->finish(*job, fetch);
    emscripten_fetch_close(fetch);
  }

  void finish(Job& job, emscripten_fetch_t* fetch) {
    WebResponse& r = job.response;
    r.status = fetch->status;
    if (fetch->numBytes > job.options.maxBytes) {
      r.error = "answer larger than " + std::to_string(job.options.maxBytes) + " bytes";
    } else {
      r.body.assign(fetch->data ? fetch->data : "", static_cast<size_t>(fetch->numBytes));
      if (r.status == 0)
        r.error = "no answer (network, timeout or another site's answer the page may not read)";
      else if (r.status < 200 || r.status > 299)
        r.error = "HTTP status " + std::to_string(r.status);
      else
        r.ok = true;
    }
    running_.erase(job.id);
    auto it = jobs_.find(job.id);
    done_.push_back(std::move(it->second));
    jobs_.erase(it);
  }
};

WebRequests& WebRequests::Of(Engine& engine) {
  if (WebRequests* w = engine.service<WebRequests>()) return *w;
  auto impl = std::make_unique<Impl>();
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
