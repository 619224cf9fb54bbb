#pragma once
// The end of a visit when the grown-ups' play-time limit is reached: at the next arrival on
// the street (back from a section, or a new visit's walk-in) the shopper waves, the screen
// says goodbye in pictures, and the game goes to the menu, which then waits behind the
// parental gate. Never inside a section: the store asks only when the street is shown.
// Counts the store's play time while it runs.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

class VisitGoodbye : public eng::Component {
 public:
  static constexpr int kMenuScene = 1;

  eng::Ref<eng::SceneObject> panel;  // the goodbye picture, full screen, takes every tap
  eng::Ref<eng::SceneObject> hand;   // waves on the picture
  float showAfter = 2;               // seconds: the street shows first (the fade clears)
  float goodbyeSeconds = 6;          // then the menu

  // Whether the limit ends the visit now; if so the goodbye has begun. Called by the store
  // when the street is reached; `shopper` waves.
  static bool EndsVisitHere(eng::SceneObject* shopper);
  bool saying() const { return saying_; }

  void Awake() override;
  void Update() override;
  void ShowGoodbye();
  void ToTheMenu();

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("panel", &VisitGoodbye::panel);
    b.field("hand", &VisitGoodbye::hand);
    b.field("showAfter", &VisitGoodbye::showAfter);
    b.field("goodbyeSeconds", &VisitGoodbye::goodbyeSeconds);
    b.method("ShowGoodbye", &VisitGoodbye::ShowGoodbye);
    b.method("ToTheMenu", &VisitGoodbye::ToTheMenu);
  }

 private:
  static inline eng::Ref<VisitGoodbye> current_;
  eng::Ref<eng::SceneObject> shopper_;
  bool saying_ = false;
};
