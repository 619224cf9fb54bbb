/*
 * Runs GET requests on a libcurl worker thread and delivers their answers on the main thread. A
 * request becomes a heap-allocated Job that moves from submit() through incoming_ to the worker,
 * stays in running_ while curl transfers it, then goes through done_ to frame(), which calls the
 * callback. Only the two queues are shared, both under mutex_; callbacks stay on the main thread
 * and transfers on the worker. Requests that fail before reaching curl go straight into done_, so
 * their callbacks also run from frame() and not inside the caller's call.
 */
#include "engine/platform/web_request.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/address.h"
#include "engine/platform/curl_library.h"

namespace eng {
namespace {

struct Job {
  uint64_t id = 0;
  WebRequestOptions options;
  WebResponse response;
  bool tooLarge = false;
  CURL* easy = nullptr;
};

// An answer of exactly maxBytes passes; with a limit of 1048576, a body of 1048000 plus a chunk of
// 1000 does not. This check also catches answers that announce no length, which
// CURLOPT_MAXFILESIZE_LARGE cannot stop at the start.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  size_t n = size * count;
  if (job->response.body.size() + n > job->options.maxBytes) {
    job->tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  job->response.body.append(data, n);
  return n;
}

}  // namespace

// The worker thread and the frame step that hands answers back.
class WebRequests::Impl : public System {
 public:
  WebRequests facade{this};

  Impl() : curl_(Curl()) {
    if (!curl_) return;  // logged: every request then fails
    multi_ = curl_->multi_init();
    // Started in the constructor body, when the mutex, the queues and stop_ already exist; run()
    // uses them at once.
    worker_ = std::thread([this] { run(); });
  }
  ~Impl() override {
    if (!curl_) return;
    // The flag must be set before the wakeup, or the worker could go round once more and sleep in
    // its poll. Only after the join may this thread touch running_.
    stop_ = true;
    curl_->multi_wakeup(multi_);
    worker_.join();
    for (auto& job : running_) {
      curl_->multi_remove_handle(multi_, job->easy);
      curl_->easy_cleanup(job->easy);
    }
    curl_->multi_cleanup(multi_);
  }

  void submit(const std::string& url, WebCallback done, WebRequestOptions options) {
    auto job = std::make_unique<Job>();
    job->id = ++lastId_;
    job->options = options;
    job->response.url = url;
    // Stored before the job is queued, so frame() finds a callback for a refused request too.
    callbacks_[job->id] = std::move(done);
    if (!curl_) {
      job->response.error = "no libcurl";
      std::lock_guard lock(mutex_);
      done_.push_back(std::move(job));
      return;
    }
    if (!IsAllowedAddress(url, AddressUse::Fetch)) {
      Log::Error("Web request refused (only http and https addresses): " + url);
      job->response.error = "address refused";
      std::lock_guard lock(mutex_);
      done_.push_back(std::move(job));
      return;
    }
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(job));
    }
    // Ends the worker's poll early; without it a new request could wait up to a second. A wakeup
    // sent while the worker is not polling makes its next poll return at once.
    curl_->multi_wakeup(multi_);
  }

  int pending() const { return static_cast<int>(callbacks_.size()); }

  void frame(float) override {
    std::deque<std::unique_ptr<Job>> finished;
    {
      std::lock_guard lock(mutex_);
      // Taking the whole queue keeps the lock short and leaves it free during callbacks. A
      // callback may start another request, and submit() locks this same mutex.
      finished.swap(done_);
    }
    for (auto& job : finished) {
      auto it = callbacks_.find(job->id);
      if (it == callbacks_.end()) continue;
      WebCallback cb = std::move(it->second);
      // Erased before the call, so pending() no longer counts this request while its callback
      // runs.
      callbacks_.erase(it);
      if (cb) cb(job->response);
    }
  }

 private:
  const CurlLibrary* curl_;
  CURLM* multi_ = nullptr;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::deque<std::unique_ptr<Job>> incoming_, done_;
  std::vector<std::unique_ptr<Job>> running_;  // worker thread only
  std::map<uint64_t, WebCallback> callbacks_;  // main thread only
  uint64_t lastId_ = 0;

  void start(std::unique_ptr<Job> job) {
    CURL* e = curl_->easy_init();
    job->easy = e;
    const WebRequestOptions& o = job->options;
    curl_->easy_setopt(e, CURLOPT_URL, job->response.url.c_str());
    curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With maxRedirects 0 a redirect is not followed, and its 3xx status is reported as an error
    // by finish().
    curl_->easy_setopt(e, CURLOPT_FOLLOWLOCATION, o.maxRedirects > 0 ? 1L : 0L);
    curl_->easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(o.maxRedirects));
    curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, o.timeoutMs);
    // Connecting gets at most 10 s of the total: 15000 ms gives 10000, 3000 ms gives 3000.
    curl_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(o.timeoutMs, 10000L));
    curl_->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
    // Keeps curl from using signals for timeouts, which are process-wide and unsuitable on a
    // worker thread.
    curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A proxy of the environment must not see requests to this machine.
    curl_->easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_->easy_setopt(e, CURLOPT_USERAGENT, "supermarket/1");
    curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, Collect);
    // Curl keeps this raw pointer during the transfer. It stays valid as the job moves between
    // containers, because only the unique_ptr moves.
    curl_->easy_setopt(e, CURLOPT_WRITEDATA, job.get());
    curl_->easy_setopt(e, CURLOPT_PRIVATE, job.get());
    curl_->multi_add_handle(multi_, e);
    running_.push_back(std::move(job));
  }

  void finish(CURL* e, CURLcode code) {
    auto it = std::find_if(running_.begin(), running_.end(), [e](auto& j) { return j->easy == e; });
    if (it == running_.end()) return;
    std::unique_ptr<Job> job = std::move(*it);
    running_.erase(it);
    WebResponse& r = job->response;
    curl_->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
    // Tested first because a transfer stopped by Collect ends as a plain write error, whose text
    // would hide the reason. The partial body is dropped here, while a 404, for example, keeps its
    // body and gets "HTTP status 404".
    if (job->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      r.error = "answer larger than " + std::to_string(job->options.maxBytes) + " bytes";
      r.body.clear();
    } else if (code != CURLE_OK) {
      r.error = curl_->easy_strerror(code);
    } else if (r.status < 200 || r.status > 299) {
      r.error = "HTTP status " + std::to_string(r.status);
    } else {
      r.ok = true;
    }
    // The status has been read by now; the handle must leave the multi handle before it is freed.
    curl_->multi_remove_handle(multi_, e);
    curl_->easy_cleanup(e);
    job->easy = nullptr;
    std::lock_guard lock(mutex_);
    done_.push_back(std::move(job));
  }

  void run() {
    while (!stop_) {
      std::deque<std::unique_ptr<Job>> fresh;
      {
        std::lock_guard lock(mutex_);
        fresh.swap(incoming_);
      }
      for (auto& job : fresh) start(std::move(job));
      int active = 0;
      curl_->multi_perform(multi_, &active);
      int left = 0;
      while (CURLMsg* m = curl_->multi_info_read(multi_, &left)) {
        // Handle and result are passed by value, since the message does not outlive the removal of
        // its handle in finish().
        if (m->msg == CURLMSG_DONE) finish(m->easy_handle, m->data.result);
      }
      // Sleeps until a socket is ready, a wakeup comes or a second has passed, then the loop
      // checks stop_ and incoming_ again.
      curl_->multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }
};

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
