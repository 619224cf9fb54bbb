#pragma once
// Opens the privacy page from any scene that holds it (through the parental gate).
#include "engine/core/component.h"

class Privacy : public eng::Component {
 public:
  void Pri();

  template <class B>
  static void Reflect(B& b) {
    Component::Reflect(b);
    b.method("Pri", &Privacy::Pri);
  }
};
