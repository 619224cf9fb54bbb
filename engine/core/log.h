#pragma once
// The engine log: info and error lines, stamped with the simulated time by the sink.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void Info(std::string_view text);
  static void Error(std::string_view text);
  // Replaces where lines go; returns the previous sink. The default prints to stdout.
  static Sink SetSink(Sink sink);
  // Formats a line as the headless runner prints it: "[%10.3f] text" / "[%10.3f] error: text".
  static std::string Format(double time, LogLevel level, std::string_view text);
};

// Collects log lines for tests; restores the previous sink when it goes.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::string& text() const { return text_; }
  bool contains(std::string_view s) const { return text_.find(s) != std::string::npos; }
  int count(std::string_view s) const;
  void clear() { text_.clear(); }

 private:
  std::string text_;
  Log::Sink previous_;
};

}  // namespace eng
