/*
 * Turns a text script into time-ordered events and plays them into the engine as pointer and key
 * input. load reads the file and hands its text to parse, which fills events_; feed then walks
 * that list with next_ as simulated time advances. One pointer is tracked between calls by held_,
 * heldAt_ and pendingUp_, so a tap's release can reach the engine one call after its press.
 */
#include "engine/platform/input_script.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {

bool InputScript::load(const std::string& file, std::string& error) {
  std::string text, why;
  if (!Paths::ReadFile(file, text, kMaxBytes, &why)) {
    error = "cannot read the input script " + file + ": " + why;
    return false;
  }
  if (!parse(text, error)) {
    error = file + ": " + error;
    return false;
  }
  return true;
}

bool InputScript::parse(const std::string& text, std::string& error) {
  events_.clear();
  next_ = 0;
  if (text.size() > kMaxBytes) {
    error = "larger than " + std::to_string(kMaxBytes) + " bytes";
    return false;
  }
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Cut before anything is read, so an object path cannot contain '#'.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream ls(line);
    ScriptEvent e;
    std::string verb;
    if (!(ls >> e.time)) {
      // Blank and comment-only lines are skipped but still counted, which keeps the line numbers
      // in messages true to the file.
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      error = "line " + std::to_string(number) + ": expected a time in seconds";
      return false;
    }
    if (!(ls >> verb)) {
      error = "line " + std::to_string(number) + ": expected down, move, up, tap or key";
      return false;
    }
    auto readPoint = [&](bool allowObject) -> bool {
      std::string rest;
      std::getline(ls, rest);
      rest.erase(0, rest.find_first_not_of(" \t"));
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r' || rest.back() == '\t'))
        rest.pop_back();
      std::istringstream ps(rest);
      float x, y;
      std::string extra;
      // Exactly two numbers make a point. "10 20 5" leaves "5" in extra, so down refuses it and
      // tap takes the whole text as an object path.
      if (ps >> x >> y && !(ps >> extra)) {
        e.point = {x, y};
        return true;
      }
      if (allowObject && !rest.empty()) {
        e.objectPath = rest;
        return true;
      }
      return false;
    };
    if (verb == "down" || verb == "move" || verb == "up") {
      e.kind = verb == "down" ? ScriptEvent::Down : verb == "move" ? ScriptEvent::Move : ScriptEvent::Up;
      if (!readPoint(false)) {
        error = "line " + std::to_string(number) + ": expected X Y after " + verb;
        return false;
      }
    } else if (verb == "tap") {
      e.kind = ScriptEvent::Tap;
      if (!readPoint(true)) {
        error = "line " + std::to_string(number) + ": expected X Y or an object path after tap";
        return false;
      }
    } else if (verb == "key") {
      e.kind = ScriptEvent::Key;
      ls >> e.key;
      if (e.key != "escape" && e.key != "back") {
        error = "line " + std::to_string(number) + ": only the keys escape and back are known";
        return false;
      }
    } else {
      error = "line " + std::to_string(number) + ": unknown event \"" + verb + "\"";
      return false;
    }
    events_.push_back(e);
  }
  // feed stops at the first event not yet due, so the list must be in time order. The sort is
  // stable: a down and an up written for the same time keep their order in the file.
  std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.time < b.time; });
  return true;
}

void InputScript::feed(Engine& engine, double now) {
  // Taps from the previous call are released before any new event, so the engine has had a step
  // with the pointer down.
  for (Vec2 p : pendingUp_) engine.dispatchPointer({PointerPhase::Up, p, 0});
  if (!pendingUp_.empty()) held_ = false;
  pendingUp_.clear();
  // One pointer: a press while it is down (two taps in one frame, a down after a down) lets
  // the first go where it was, as a finger must lift before it presses again.
  auto press = [&](Vec2 p) {
    if (held_) engine.dispatchPointer({PointerPhase::Up, heldAt_, 0});
    // The release just sent also ends an unfinished tap. Taps at A and B in one call give Down A,
    // Up A, Down B, and only B's release is left for the next call.
    pendingUp_.clear();
    engine.dispatchPointer({PointerPhase::Down, p, 0});
    held_ = true;
    heldAt_ = p;
  };
  while (next_ < events_.size() && events_[next_].time <= now + kTimeEpsilon) {
    // next_ moves on before the event is handled, so a tap that finds no object is logged once and
    // not tried again.
    const ScriptEvent& e = events_[next_++];
    switch (e.kind) {
      case ScriptEvent::Down:
        press(e.point);
        break;
      case ScriptEvent::Move:
        engine.dispatchPointer({PointerPhase::Move, e.point, 0});
        if (held_) heldAt_ = e.point;
        break;
      case ScriptEvent::Up:
        engine.dispatchPointer({PointerPhase::Up, e.point, 0});
        held_ = false;
        // This release also ends a tap made earlier in the same call; keeping its entry would send
        // a second Up next time.
        pendingUp_.clear();
        break;
      case ScriptEvent::Key:
        // parse lets only "escape" and "back" through, so whatever is not "back" is escape.
        engine.input().onKey(e.key == "back" ? Key::Back : Key::Escape);
        break;
      case ScriptEvent::Tap: {
        Vec2 p = e.point;
        if (!e.objectPath.empty()) {
          SceneObject* obj = engine.scenes().find(e.objectPath);
          ScreenLocator* loc = engine.service<ScreenLocator>();
          // The path is looked up when the tap is due, not when the script is read, so it hits the
          // object where it is at that moment.
          std::optional<Vec2> c = obj && loc ? loc->screenCenter(*obj) : std::nullopt;
          if (!c) {
            Log::Error("Input script: cannot tap \"" + e.objectPath + "\": no such object on screen");
            break;
          }
          p = *c;
        }
        press(p);
        pendingUp_.push_back(p);
        break;
      }
    }
  }
}

}  // namespace eng
