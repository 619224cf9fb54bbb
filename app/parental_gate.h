#pragma once
// An adult check before any link leaves the game: a small panel writes a few numbers in words
// ("tap the numbers seven, two, five") over a keypad of digits in a fresh random order. Only
// someone who can read gets them right; a wrong answer opens nothing and asks anew, and after
// a few wrong answers the panel closes. Closing it opens nothing. With the setting
// "parentalGate" off, links open at once.
//
// The gate also guards places inside the game (the grown-ups' page, a menu that waits after
// the play-time limit): OpenInside runs their opening once the numbers are right.
//
// Code opens links through ParentalGate::Open; scene objects that cannot include this header
// (the consent dialog, the house ads) send the message "OpenLink" with the address to the
// object named "ParentalGate" (the shared fragment scenes/shared/parental_gate.json).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class ParentalGate : public eng::Component {
 public:
  static constexpr const char* kObjectName = "ParentalGate";

  eng::Ref<eng::SceneObject> panel;  // hidden until a link is asked for
  eng::Ref<eng::Text> instruction;   // the task, written in words
  eng::Ref<eng::Text> entry;         // what has been tapped so far
  // The keypad; each key's click calls KeyPressed with the key's place in this list.
  std::vector<eng::Ref<eng::Image>> keys;
  std::vector<const eng::Sprite*> digitSprites;  // a key's picture for each digit 0 to 9
  int digitCount = 3;                            // numbers in one task
  int wrongAnswersAllowed = 3;                   // then the panel closes

  // The gate of the running scene (the last one created that is still alive), or null.
  static ParentalGate* Current() { return current_.get(); }
  // Opens a checked address, through the gate when the setting asks for it. False when
  // nothing was opened or asked for (bad address, no gate in the scene).
  static bool Open(const std::string& address);
  // Asks for the numbers before `onPassed` runs (at once with the gate off). `what` names the
  // place in the log. False when there is no gate in the scene.
  static bool OpenInside(const std::string& what, std::function<void()> onPassed);

  void Awake() override;
  void OnDisable() override;
  // Numbers tapped so far are forgotten with focus: the window may come back in a child's hands.
  void OnApplicationFocus(bool hasFocus) override;

  // Shows the panel for this address (or opens it at once with the gate off).
  void OpenLink(std::string address);
  void KeyPressed(int key);
  void Close();
  bool asking() const;
  const std::string& pendingAddress() const { return pending_; }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("panel", &ParentalGate::panel);
    b.field("instruction", &ParentalGate::instruction);
    b.field("entry", &ParentalGate::entry);
    b.field("keys", &ParentalGate::keys);
    b.field("digitSprites", &ParentalGate::digitSprites);
    b.field("digitCount", &ParentalGate::digitCount);
    b.field("wrongAnswersAllowed", &ParentalGate::wrongAnswersAllowed);
    b.method("OpenLink", &ParentalGate::OpenLink);
    b.method("KeyPressed", &ParentalGate::KeyPressed);
    b.method("Close", &ParentalGate::Close);
  }

 private:
  static inline eng::Ref<ParentalGate> current_;
  std::string pending_;             // the address, or the name of the place inside
  std::function<void()> passedTo_;  // set for a place inside the game
  std::vector<int> keyDigits_;      // the digit each key shows this time
  std::vector<int> task_;           // the digits asked for, in order
  std::vector<int> tapped_;
  int wrongAnswers_ = 0;
  void Hide();
  void Ask(std::string what);
  void NewTask();
  void ShowEntry();
};
