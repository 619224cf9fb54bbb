// Web requests natively: libcurl's multi interface on one worker thread. Answers are handed to
// WebRequests from the worker (it queues them for the frame step).
#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/curl_library.h"
#include "engine/platform/web_transport.h"

namespace eng {
namespace {

// One transfer from start() to its answer. It lives on the heap behind a unique_ptr, so the
// address curl gets as user data stays the same while ownership moves from incoming_ to running_.
struct Job {
  uint64_t id = 0;
  WebRequestOptions options;
  WebResponse response;
  bool tooLarge = false;
  CURL* easy = nullptr;
};

// Counts the bytes received, so it also limits an answer that announces no length. With maxBytes
// 1000 and 900 held, a chunk of 100 still fits; one of 101 is dropped whole and ends the transfer.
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

class CurlTransport : public WebTransport {
 public:
  explicit CurlTransport(Answer answer) : answer_(std::move(answer)), curl_(Curl()) {
    if (!curl_) return;  // logged: every request then fails
    multi_ = curl_->multi_init();
    // Started last: run() uses multi_ and the members declared below worker_, so all of them must
    // exist first.
    worker_ = std::thread([this] { run(); });
  }
  ~CurlTransport() override {
    if (!curl_) return;
    // Set before the wakeup, or the worker could wake, see no stop and poll again, holding up the
    // join.
    stop_ = true;
    curl_->multi_wakeup(multi_);
    worker_.join();
    // The worker has ended, so running_ may be touched here. These transfers are dropped without
    // an answer.
    for (auto& job : running_) {
      curl_->multi_remove_handle(multi_, job->easy);
      curl_->easy_cleanup(job->easy);
    }
    curl_->multi_cleanup(multi_);
  }

  std::string unavailable() const override { return curl_ ? std::string() : "no libcurl"; }

  // Only queues the job, on the caller's thread. curl_ must not be null: submit() asks
  // unavailable() first.
  void start(uint64_t id, const std::string& url, const WebRequestOptions& options) override {
    auto job = std::make_unique<Job>();
    job->id = id;
    job->options = options;
    job->response.url = url;
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(job));
    }
    curl_->multi_wakeup(multi_);
  }

 private:
  Answer answer_;
  const CurlLibrary* curl_;
  CURLM* multi_ = nullptr;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  // Under mutex_; the way from start() to the worker.
  std::deque<std::unique_ptr<Job>> incoming_;
  std::vector<std::unique_ptr<Job>> running_;  // worker thread only

  void begin(std::unique_ptr<Job> job) {
    CURL* e = curl_->easy_init();
    job->easy = e;
    const WebRequestOptions& o = job->options;
    curl_->easy_setopt(e, CURLOPT_URL, job->response.url.c_str());
    curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With maxRedirects 0 a 302 is itself the answer, and JudgeAnswer reports it as "HTTP status
    // 302".
    curl_->easy_setopt(e, CURLOPT_FOLLOWLOCATION, o.maxRedirects > 0 ? 1L : 0L);
    curl_->easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(o.maxRedirects));
    curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, o.timeoutMs);
    // The default 15000 ms allows 10000 for connecting; a timeout of 5000 allows 5000.
    curl_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(o.timeoutMs, 10000L));
    curl_->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
    // Keeps curl from using signals for timeouts, which do not go together with threads.
    curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A proxy of the environment must not see requests to this machine.
    curl_->easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_->easy_setopt(e, CURLOPT_USERAGENT, "supermarket/1");
    curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, Collect);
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
    // When Collect stops a transfer, the code is only a write error; the flag makes the message
    // name the size limit.
    JudgeAnswer(r, job->tooLarge || code == CURLE_FILESIZE_EXCEEDED, job->options.maxBytes,
                code == CURLE_OK ? std::string() : curl_->easy_strerror(code));
    curl_->multi_remove_handle(multi_, e);
    curl_->easy_cleanup(e);
    answer_(job->id, std::move(r));
  }

  void run() {
    while (!stop_) {
      std::deque<std::unique_ptr<Job>> fresh;
      {
        std::lock_guard lock(mutex_);
        fresh.swap(incoming_);
      }
      for (auto& job : fresh) begin(std::move(job));
      int active = 0;
      curl_->multi_perform(multi_, &active);
      int left = 0;
      while (CURLMsg* m = curl_->multi_info_read(multi_, &left)) {
        // The result is passed by value because the message does not outlive multi_remove_handle
        // in finish().
        if (m->msg == CURLMSG_DONE) finish(m->easy_handle, m->data.result);
      }
      // Sleeps until a transfer needs attention, a wakeup comes or a second passes. A wakeup sent
      // before the poll starts still ends it at once, so a job queued after the swap does not
      // wait.
      curl_->multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }
};

}  // namespace

std::unique_ptr<WebTransport> MakeWebTransport(WebTransport::Answer answer) {
  return std::make_unique<CurlTransport>(std::move(answer));
}

}  // namespace eng
