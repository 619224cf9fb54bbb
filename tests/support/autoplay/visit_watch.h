#pragma once
// Watches a run for the report: when a store visit starts and ends (the coin sends the game
// to the loading screen), which section is open, what game it plays and for how long, and
// whether the game has come to rest with nothing to press (stuck).
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "support/autoplay/play_street.h"
#include "support/autoplay/scene_look.h"

namespace autoplay {

// What the open section plays, as it shows on the screen.
inline std::string GameKind(SceneObject* panel) {
  if (!panel) return "";
  if (ShownChild(panel, "Packing Station")) return "packing";
  if (ShownChild(panel, "Conveyor")) return "conveyor";
  if (ShownChild(panel, "Candy Factory")) return "candy";
  if (ShownChild(panel, "Machine/Keypad")) return "drinks";
  if (ShownChild(panel, "Lever")) return "icecream";
  if (ShownChild(panel, "Section Canvas/Aisle Forward")) return "aisle";
  if (ShownChild(panel, "Page Button 1")) return "two-page shelf";
  if (panel->name() == "Section 6") return "fruit list";
  return "shelf";
}

struct SectionTime {
  std::string section;  // "Section 3"
  std::string kind;
  double seconds = 0;
};

struct VisitTime {
  double start = 0, seconds = 0;
  std::vector<SectionTime> sections;
  std::string describe() const {
    std::ostringstream s;
    s << "visit " << seconds << " s:";
    for (auto& t : sections) s << " [" << t.section << " " << t.kind << " " << t.seconds << " s]";
    return s.str();
  }
};

class VisitWatch {
 public:
  // Call after every frame.
  void frame(double now) {
    int scene = Eng().scenes().activeBuildIndex();
    if (scene == 3 && lastScene_ != 3) {
      inVisit_ = true;
      counterSeen_ = false;
      current_ = VisitTime{};
      current_.start = now;
      open_ = nullptr;
    }
    if (scene != 3 && lastScene_ == 3 && inVisit_) {
      if (counterSeen_) {
        current_.seconds = now - current_.start;
        finished_.push_back(current_);
      }
      inVisit_ = false;
      open_ = nullptr;
    }
    lastScene_ = scene;
    if (!inVisit_) return;
    if (Shown("Counter")) counterSeen_ = true;
    SceneObject* panel = ShownSection();
    if (panel != open_) {
      if (open_) current_.sections.push_back({open_->name(), kind_, now - openedAt_});
      open_ = panel;
      openedAt_ = now;
      kind_ = GameKind(panel);
    } else if (panel && (kind_ == "shelf" || kind_ == "fruit list")) {
      // The panel draws its game a moment after it shows; its controls go before it closes.
      kind_ = GameKind(panel);
    }
  }
  const std::vector<VisitTime>& finished() const { return finished_; }
  const VisitTime& current() const { return current_; }
  std::string where() const {
    if (!inVisit_) return "scene " + Eng().scenes().activeName();
    return open_ ? open_->name() + " (" + kind_ + ")" : (counterSeen_ ? "the counter" : "the street");
  }

 private:
  int lastScene_ = -1;
  bool inVisit_ = false, counterSeen_ = false;
  VisitTime current_;
  std::vector<VisitTime> finished_;
  SceneObject* open_ = nullptr;
  double openedAt_ = 0;
  std::string kind_;
};

// Nothing to press and nothing moving for a while is a stuck game.
class StuckWatch {
 public:
  explicit StuckWatch(double limitSeconds) : limit_(limitSeconds) {}
  // True once stuck; looks twice a second.
  bool frame(double now) {
    if (now < nextLook_) return stuck_;
    nextLook_ = now + 0.5;
    bool live = eng::Tween::ActiveCount() > 0 || Eng().scenes().activeBuildIndex() != 3;
    // The home button and the street's doors are always there; they do not move a visit on.
    for (auto& t : LiveTargets()) {
      std::string path = t.obj->path();
      if (path.rfind("Canvas/Home Button", 0) != 0 && path.rfind("Street/Doors", 0) != 0) live = true;
    }
    if (live) quietSince_ = now;
    stuck_ = now - quietSince_ > limit_;
    return stuck_;
  }

 private:
  double limit_, quietSince_ = 0, nextLook_ = 0;
  bool stuck_ = false;
};

}  // namespace autoplay
