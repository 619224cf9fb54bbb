#pragma once
// Lays out the shown children of a UI object in rows of `columns`, in sibling order, every
// frame: so a list slot moved to the end of its parent (a ticked picture) also moves to the end
// on screen.
#include "engine/core/component.h"
#include "engine/core/math.h"

class SlotRow : public eng::Component {
 public:
  eng::Vec2 start{0, 0};         // anchored position of the first shown child
  eng::Vec2 spacing{110, -110};  // x: from one child to the next in a row; y: from row to row
  int columns = 4;

  void Update() override;

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.field("start", &SlotRow::start);
    b.field("spacing", &SlotRow::spacing);
    b.field("columns", &SlotRow::columns);
  }
};
