#pragma once
// How one build fetches what WebRequests asks for: libcurl on a worker thread natively
// (web_request_curl.cpp), the browser's fetch in a page (web_request_browser.cpp). WebRequests
// (web_request.cpp) keeps the requests, checks addresses and hands answers out in the frame step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/web_request.h"

namespace eng {

class WebTransport {
 public:
  // Takes a finished request's answer; may be called from any thread, even inside start().
  using Answer = std::function<void(uint64_t id, WebResponse response)>;

  virtual ~WebTransport() = default;
  // Why no request can be made at all; empty when requests can be made.
  virtual std::string unavailable() const { return {}; }
  // Starts a GET of an address that passed the address check.
  virtual void start(uint64_t id, const std::string& url, const WebRequestOptions& options) = 0;
};

std::unique_ptr<WebTransport> MakeWebTransport(WebTransport::Answer answer);

// The verdict on a finished transfer, the same in both builds: over the size limit (the body is
// dropped), failed in transport (`failure`, the transport's own words), an HTTP status outside
// 2xx, or ok.
void JudgeAnswer(WebResponse& r, bool tooLarge, size_t maxBytes, const std::string& failure);

}  // namespace eng
