#pragma once
// A timed script of pointer and key events, one a line:
//   T down X Y | T move X Y | T up X Y | T tap X Y | T tap OBJECT-PATH | T key escape
// T in simulated seconds, X Y in pixels of the 1280x720 reference screen; '#' starts a comment.
// A tap presses at T and releases one frame later.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace eng {

class Engine;

struct ScriptEvent {
  enum Kind { Down, Move, Up, Tap, Key } kind = Down;
  double time = 0;
  Vec2 point;
  std::string objectPath;  // tap on an object
  std::string key;
};

class InputScript {
 public:
  // False with a message naming the line when the script cannot be read.
  bool load(const std::string& file, std::string& error);
  bool parse(const std::string& text, std::string& error);
  static constexpr size_t kMaxBytes = 8u << 20;  // a scripted hour is well below 1 MB
  // Feeds every event due by `now` (and releases of earlier taps) into the engine.
  void feed(Engine& engine, double now);
  bool finished() const { return next_ >= events_.size() && pendingUp_.empty(); }
  const std::vector<ScriptEvent>& events() const { return events_; }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  std::vector<Vec2> pendingUp_;  // taps pressed last frame, released this one
  bool held_ = false;            // the pointer is down (a press, or a tap not yet released)
  Vec2 heldAt_;
};

}  // namespace eng
