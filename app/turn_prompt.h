#pragma once
// On a portrait screen (taller than wide) the game's landscape scenes would fill only a strip
// of it: this panel covers the whole screen instead and asks, without a word, to turn the
// device: a tablet that keeps turning to landscape over a round arrow. Taps on it reach
// nothing below. It goes as soon as the screen is landscape again, and play goes on where it
// was. Every scene holds one (the shared fragment scenes/shared/turn_prompt.json).
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

class TurnPrompt : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> panel;   // hidden while the screen is landscape
  eng::Ref<eng::SceneObject> tablet;  // turned a quarter, again and again
  float turnSeconds = 1.2f;           // one quarter turn
  float pauseSeconds = 0.6f;          // upright before each turn

  static bool Portrait();
  void Start() override;
  void Update() override;
  bool showing() const { return showing_; }

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("panel", &TurnPrompt::panel);
    b.field("tablet", &TurnPrompt::tablet);
    b.field("turnSeconds", &TurnPrompt::turnSeconds);
    b.field("pauseSeconds", &TurnPrompt::pauseSeconds);
  }

 private:
  bool showing_ = false;
  void show(bool on);
  void turn();
};
