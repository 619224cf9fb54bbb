// Web requests in a page: the browser's fetch (emscripten's Fetch API) instead of libcurl on a
// worker. Its answers come back on the main thread between frames; WebRequests still hands
// them to the callbacks during the frame step, as natively. The browser follows redirects
// itself, and a page may only read answers the other site allows it to (CORS).
#include <emscripten/fetch.h>

#include <cstring>
#include <map>

#include "engine/platform/web_transport.h"

namespace eng {
namespace {

class FetchTransport : public WebTransport {
 public:
  explicit FetchTransport(Answer answer) : answer_(std::move(answer)) {}
  ~FetchTransport() override {
    // Requests still running answer into nothing: their user data no longer names a request.
    for (auto& [id, fetch] : running_) {
      fetch->userData = nullptr;
      emscripten_fetch_close(fetch);
    }
  }

  void start(uint64_t id, const std::string& url, const WebRequestOptions& options) override {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(options.timeoutMs);
    attr.onsuccess = Finished;
    attr.onerror = Finished;
    auto& job = jobs_[id];
    job = Job{id, options, url, this};
    attr.userData = &job;
    emscripten_fetch_t* f = emscripten_fetch(&attr, url.c_str());
    // Not when it failed at once, inside the call.
    if (f && jobs_.count(id)) running_[id] = f;
  }

 private:
  struct Job {
    uint64_t id = 0;
    WebRequestOptions options;
    std::string url;
    FetchTransport* owner = nullptr;
  };
  Answer answer_;
  std::map<uint64_t, Job> jobs_;  // a map: a job's address stays put while others come and go
  std::map<uint64_t, emscripten_fetch_t*> running_;

  static void Finished(emscripten_fetch_t* fetch) {
    auto* job = static_cast<Job*>(fetch->userData);
    if (job) job->owner->finish(*job, fetch);
    emscripten_fetch_close(fetch);
  }

  void finish(const Job& job, emscripten_fetch_t* fetch) {
    WebResponse r;
    r.url = job.url;
    r.status = fetch->status;
    bool tooLarge = fetch->numBytes > job.options.maxBytes;
    if (!tooLarge) r.body.assign(fetch->data ? fetch->data : "", static_cast<size_t>(fetch->numBytes));
    JudgeAnswer(
        r, tooLarge, job.options.maxBytes,
        r.status == 0 ? "no answer (network, timeout or another site's answer the page may not read)" : "");
    uint64_t id = job.id;
    running_.erase(id);
    jobs_.erase(id);  // `job` is gone from here on
    answer_(id, std::move(r));
  }
};

}  // namespace

std::unique_ptr<WebTransport> MakeWebTransport(WebTransport::Answer answer) {
  return std::make_unique<FetchTransport>(std::move(answer));
}

}  // namespace eng
