/*
 * Serves canned answers to real socket clients from inside the test process. The constructor binds
 * and starts an accepting thread, which hands each connection to a thread of its own; that thread
 * reads one request, looks up its path, answers and closes. Answers, hit counts and the thread
 * list share one mutex, so answers can be set while requests are running. The destructor raises a
 * stop flag that the waiting loops poll, then joins every thread.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 (a free port) for tests of web requests: fixed answers
// per path, optionally late or sent in chunks without a length. One thread per connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testweb {

struct Answer {
  Answer(int status_ = 200, std::string body_ = "", std::string headers_ = "", int delayMs_ = 0,
         bool chunked_ = false)
      : status(status_),
        body(std::move(body_)),
        headers(std::move(headers_)),
        delayMs(delayMs_),
        chunked(chunked_) {}
  int status = 200;
  std::string body;
  std::string headers;   // extra header lines, each ending in "\r\n"
  int delayMs = 0;       // wait before answering
  bool chunked = false;  // no Content-Length: the size is only known while reading
};

class LocalWebServer {
 public:
  LocalWebServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname below reads back which one, for url()
    // and port().
    a.sin_port = 0;
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 16);
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }
  ~LocalWebServer() {
    stop_ = true;
    // The acceptor goes first: once it has ended, no new thread can join the list that is swapped
    // out below.
    acceptor_.join();
    ::close(listen_);
    // Joined without the lock: a connection still reading its request takes it to count the hit.
    std::vector<std::thread> open;
    {
      std::lock_guard lock(mutex_);
      open.swap(connections_);
    }
    for (auto& t : open) t.join();
  }

  void set(const std::string& path, Answer a) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(a);
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }
  int hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    return hits_[path];
  }

 private:
  int listen_ = -1, port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, int> hits_;

  void acceptLoop() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      // The 50 ms timeout keeps accept from blocking for good, so a raised stop flag is noticed
      // even when no client comes.
      if (::poll(&p, 1, 50) <= 0) continue;
      int c = ::accept(listen_, nullptr, nullptr);
      if (c < 0) continue;
      std::lock_guard lock(mutex_);
      connections_.emplace_back([this, c] { serve(c); });
    }
  }

  void sendAll(int c, const std::string& s) {
    size_t off = 0;
    while (off < s.size()) {
      // send may take only part of the data, hence the offset. MSG_NOSIGNAL turns a client that
      // hung up into an error return instead of a SIGPIPE that would end the test process.
      ssize_t n = ::send(c, s.data() + off, s.size() - off, MSG_NOSIGNAL);
      if (n <= 0) return;
      off += static_cast<size_t>(n);
    }
  }

  void serve(int c) {
    std::string req;
    char buf[2048];
    // Searches all the bytes so far, since the blank line ending the headers may be split between
    // two reads.
    while (req.find("\r\n\r\n") == std::string::npos && !stop_) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      req.append(buf, static_cast<size_t>(n));
    }
    size_t sp1 = req.find(' '), sp2 = req.find(' ', sp1 + 1);
    std::string path = sp1 == std::string::npos ? "" : req.substr(sp1 + 1, sp2 - sp1 - 1);
    Answer a{404, "not here", "", 0, false};
    {
      std::lock_guard lock(mutex_);
      // Counted before the delay, so a test can see the hit while the answer is still held back.
      // The path is matched whole, query included: "/a?x=1" does not find "/a".
      ++hits_[path];
      if (auto it = answers_.find(path); it != answers_.end()) a = it->second;
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(a.delayMs);
    while (!stop_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::string head = "HTTP/1.1 " + std::to_string(a.status) + " X\r\nConnection: close\r\n" + a.headers;
    if (a.chunked) {
      sendAll(c, head + "Transfer-Encoding: chunked\r\n\r\n");
      // A 150000-byte body goes out as chunks of 65536, 65536 and 18928 bytes, with the hex sizes
      // 10000, 10000 and 49f0.
      for (size_t off = 0; off < a.body.size() && !stop_; off += 65536) {
        std::string part = a.body.substr(off, 65536);
        char len[32];
        std::snprintf(len, sizeof len, "%zx\r\n", part.size());
        sendAll(c, len + part + "\r\n");
      }
      sendAll(c, "0\r\n\r\n");
    } else {
      sendAll(c, head + "Content-Length: " + std::to_string(a.body.size()) + "\r\n\r\n" + a.body);
    }
    ::close(c);
  }
};

}  // namespace testweb
