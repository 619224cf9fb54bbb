#pragma once
// A UI rectangle that overlays laid over the game (banners) leave uncovered: what a child must
// press, such as a strip of pictures along an edge. KeepClearOf moves an overlay along the
// screen, away from the edge it sits on, until it covers no shown KeepClear rectangle and
// stays inside the safe area's top and bottom.
#include "engine/core/component.h"

namespace eng {

class RectTransform;

class KeepClear : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
  }
};

// `fromTop`: the overlay hangs from the top edge and moves down; else it stands on the bottom
// edge and moves up. Its anchored position is only ever changed in y.
void KeepClearOf(RectTransform& overlay, bool fromTop);

// An overlay made by code that keeps itself clear every frame (what it must leave uncovered
// comes and goes with the scenes).
class StaysClear : public Component {
 public:
  bool fromTop = false;
  void Update() override;
  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("fromTop", &StaysClear::fromTop);
  }
};

}  // namespace eng
