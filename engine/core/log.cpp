/*
 * Sends log lines to a single replaceable sink, which by default stamps them with the engine's
 * time and prints them. LogCapture swaps in a sink of its own and puts the previous one back when
 * destroyed.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/engine.h"

namespace eng {
namespace {
void DefaultSink(LogLevel level, std::string_view text) {
  // Lines logged while there is no engine are stamped 0.000.
  double t = Engine::Current() ? Engine::Current()->time().time : 0.0;
  std::string line = Log::Format(t, level, text);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}
// The local static is built on first use, so logging also works during static initialization.
Log::Sink& CurrentSink() {
  static Log::Sink sink = DefaultSink;
  return sink;
}
}  // namespace

void Log::Info(std::string_view text) { CurrentSink()(LogLevel::Info, text); }
void Log::Error(std::string_view text) { CurrentSink()(LogLevel::Error, text); }

Log::Sink Log::SetSink(Sink sink) {
  Sink old = CurrentSink();
  CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
  return old;
}

std::string Log::Format(double time, LogLevel level, std::string_view text) {
  char stamp[32];
  // 12.5 gives "[    12.500] ", 13 characters; snprintf cuts a longer stamp to fit the buffer.
  std::snprintf(stamp, sizeof stamp, "[%10.3f] ", time);
  std::string line = stamp;
  if (level == LogLevel::Error) line += "error: ";
  line += text;
  return line;
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view t) {
    if (level == LogLevel::Error) text_ += "error: ";
    text_.append(t);
    text_ += '\n';
  });
}
// Nested captures must end in reverse order, or a sink pointing at a destroyed capture would be
// put back.
LogCapture::~LogCapture() { Log::SetSink(previous_); }

int LogCapture::count(std::string_view s) const {
  int n = 0;
  for (size_t p = text_.find(s); p != std::string::npos; p = text_.find(s, p + s.size())) ++n;
  return n;
}

}  // namespace eng
