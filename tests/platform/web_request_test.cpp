// Web requests against a real server on loopback: answers reach the main thread during the
// frame, and failures (status, timeout, size, scheme) are reported, never delivered as data.
#include "engine/platform/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "support/local_web_server.h"

using namespace eng;

namespace {

// Each fixture test sets answers on the local server, starts requests through the engine's
// WebRequests and steps frames until none is pending. The callbacks are expected inside
// engine.step on the test's own thread, so they write plain local variables without a lock. Two
// further tests use no fixture, since they control when the engine or the server is destroyed.
class WebRequestTest : public ::testing::Test {
 protected:
  // Declared before the engine: members are destroyed in reverse order, so the server outlives the
  // engine and its requests.
  testweb::LocalWebServer server;
  Engine engine;

  // Steps frames (in real time, the network is real) until every answer is in.
  void RunUntilDone(double seconds = 10) {
    // Passing the deadline is not a failure here; the loop just ends, and callers must check that
    // their answer came.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (WebRequests::Of(engine).pending() > 0 && std::chrono::steady_clock::now() < until) {
      engine.step(1 / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Makes a request look synchronous. A missing answer is recorded as a failure and a default
  // response returned, so a loop over several addresses carries on.
  WebResponse Fetch(const std::string& url, WebRequestOptions o = {}) {
    std::optional<WebResponse> got;
    WebRequests::Of(engine).GetText(
        url, [&](const WebResponse& r) { got = r; }, o);
    RunUntilDone();
    EXPECT_TRUE(got.has_value()) << url;
    return got.value_or(WebResponse{});
  }
};

TEST_F(WebRequestTest, TextArrivesOnTheMainThreadDuringAFrame) {
  server.set("/data.json", {200, "{\"a\":1}"});
  std::optional<WebResponse> got;
  std::thread::id where;
  WebRequests::Of(engine).GetText(server.url("/data.json"), [&](const WebResponse& r) {
    got = r;
    where = std::this_thread::get_id();
  });
  // Time for the answer to arrive while no frame is stepped; it must stay queued until
  // RunUntilDone steps one.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(got) << "delivered outside the frame step";
  RunUntilDone();
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok) << got->error;
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "{\"a\":1}");
  EXPECT_TRUE(got->error.empty());
  EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(WebRequestTest, PictureBytesComeThroughUntouchedAlsoAfterARedirect) {
  // The length is given because the bytes contain zeros, at which a plain C string would end.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  // 7 and 256 share no factor, so the low byte of i * 7 runs through all 256 values, zeros and
  // line ends included.
  for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>(i * 7));
  server.set("/p.png", {200, bytes, "", 0, true});
  server.set("/moved", {302, "", "Location: /p.png\r\n"});
  std::optional<WebResponse> got;
  WebRequests::Of(engine).GetPicture(server.url("/moved"), [&](const WebResponse& r) { got = r; });
  RunUntilDone();
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok) << got->error;
  EXPECT_EQ(got->body, bytes);
}

TEST_F(WebRequestTest, FailuresAreReportedWithStatusAndReason) {
  server.set("/gone", {404, "nothing"});
  server.set("/slow", {200, "late", "", 3000});
  server.set("/big", {200, std::string(4096, 'x')});
  server.set("/big-chunked", {200, std::string(300000, 'y'), "", 0, true});
  server.set("/to-ftp", {302, "", "Location: ftp://127.0.0.1/x\r\n"});
  server.set("/to-file", {301, "", "Location: file:///etc/passwd\r\n"});
  // The status is whatever was received before the failure: 0 when the time ran out first, 200
  // when the body then proved too large, and the redirect's own 301 or 302 when its target is not
  // followed. An empty reason matches any text, leaving only the check that there is an error.
  // "imeout" fits either case of the first letter.
  struct Case {
    const char* path;
    long timeoutMs;
    size_t maxBytes;
    long status;
    const char* reason;  // part of the error text
  } cases[] = {
      {"/gone", 5000, 1 << 20, 404, "404"},
      {"/slow", 300, 1 << 20, 0, "imeout"},
      {"/big", 5000, 1000, 200, "larger than 1000"},
      {"/big-chunked", 5000, 100000, 200, "larger than 100000"},
      {"/to-ftp", 5000, 1 << 20, 302, ""},
      {"/to-file", 5000, 1 << 20, 301, ""},
  };
  for (const Case& c : cases) {
    WebRequestOptions o;
    o.timeoutMs = c.timeoutMs;
    o.maxBytes = c.maxBytes;
    WebResponse r = Fetch(server.url(c.path), o);
    EXPECT_FALSE(r.ok) << c.path;
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_FALSE(r.error.empty()) << c.path;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.path << ": " << r.error;
    // True when the reason begins with "larger": for 4096 bytes against a limit of 1000, not even
    // the first part may be handed over.
    if (std::string(c.reason).rfind("larger", 0) == 0) {
      EXPECT_TRUE(r.body.empty()) << c.path;
    }
  }
}

TEST_F(WebRequestTest, OtherSchemesAreRefusedWithoutAConnection) {
  // Besides other schemes the list holds malformed addresses: a raw space in the path, no host,
  // and nothing at all.
  for (const std::string& url : {std::string("ftp://127.0.0.1:") + std::to_string(server.port()) + "/x",
                                 std::string("file:///etc/hostname"), std::string("gopher://127.0.0.1/"),
                                 server.url("/a b"), std::string("http://"), std::string("")}) {
    WebResponse r = Fetch(url);
    EXPECT_FALSE(r.ok) << url;
    EXPECT_EQ(r.status, 0) << url;
    EXPECT_EQ(r.error, "address refused") << url;
  }
  EXPECT_EQ(server.hits("/x"), 0);
}

TEST(WebRequestShutdown, AnEngineEndingMidRequestDropsTheAnswer) {
  testweb::LocalWebServer server;
  server.set("/slow", {200, "late", "", 5000});
  // Outlives the engine's block, so a callback run during the engine's destruction would still
  // have a valid flag to set.
  bool called = false;
  {
    Engine engine;
    WebRequests::Of(engine).GetText(server.url("/slow"), [&](const WebResponse&) { called = true; });
    engine.step(1 / 60.f);
    EXPECT_EQ(WebRequests::Of(engine).pending(), 1);
  }
  EXPECT_FALSE(called);
}

}  // namespace

namespace {

// The test server itself stops while a client is still sending its request (an engine that
// ended before its request was out): it must not wait on itself.
TEST(LocalWebServerStop, ClientsStillSendingTheirRequestsDoNotHoldTheStop) {
  // Held by pointer so that another thread can destroy it while this one keeps time.
  auto server = std::make_unique<testweb::LocalWebServer>();
  std::vector<int> clients;
  for (int i = 0; i < 32; ++i) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(server->port()));
    ASSERT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // The blank line that ends the HTTP headers is left out, so the server still expects more from
    // each client.
    const char part[] = "GET /x HTTP/1.1\r\n";
    ASSERT_GT(::send(s, part, sizeof part - 1, MSG_NOSIGNAL), 0);
    clients.push_back(s);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // accepted, their requests half in
  auto stopped = std::async(std::launch::async, [&server] { server.reset(); });
  // A future from std::async waits for its task when destroyed, so returning from a stuck stop
  // would hang too. Hence _Exit, which runs no destructors, after stdout is flushed by hand.
  if (stopped.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the server's stop waits on its own connections";
    std::fflush(stdout);
    std::_Exit(1);  // the stop never ends; nothing else can run
  }
  // Closed only after the stop, since closing earlier would end the server's reads and hide a
  // hang.
  for (int s : clients) ::close(s);
}

}  // namespace
