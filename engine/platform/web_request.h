#pragma once
// Asynchronous web requests (GET) for text and pictures, fetched by the build's WebTransport
// (web_transport.h: libcurl on one worker thread natively, the browser's fetch in a page);
// each answer is handed to its callback on the main thread, during the engine's frame step,
// so callers never need a lock. Only http and https are spoken (addresses pass
// IsAllowedAddress for fetching, address.h), also across redirects; every
// request has a timeout and a size limit. Headless runs and tests take the same path.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Engine;

struct WebResponse {
  std::string url;
  bool ok = false;    // a 2xx answer within the limits
  long status = 0;    // HTTP status, 0 when no answer came
  std::string error;  // empty when ok: why the request failed
  std::string body;   // the answer's bytes (also for error statuses, within the limit)
};

using WebCallback = std::function<void(const WebResponse&)>;

struct WebRequestOptions {
  long timeoutMs = 15000;
  size_t maxBytes = 1u << 20;
  int maxRedirects = 3;
};

class WebRequests {
 public:
  // The engine's request service, made and added as a frame system on first use; it goes
  // away with the engine, dropping answers that have not been delivered.
  static WebRequests& Of(Engine& engine);

  // GET of a text (data files): 1 MB by default.
  void GetText(const std::string& url, WebCallback done, WebRequestOptions options = {});
  // GET of a picture's bytes: 8 MB by default.
  void GetPicture(const std::string& url, WebCallback done, WebRequestOptions options = PictureOptions());
  static WebRequestOptions PictureOptions() {
    WebRequestOptions o;
    o.maxBytes = 8u << 20;
    return o;
  }

  // Requests started and not yet delivered.
  int pending() const;

  class Impl;
  explicit WebRequests(Impl* impl) : impl_(impl) {}

 private:
  Impl* impl_;  // owned by the frame system the engine holds
};

}  // namespace eng
