#pragma once
// The printed label as a tap target: a tap sends it onto the bag.
#include "minigames/packing/button_script.h"

class CodeSelectButton : public ButtonScript {
 public:
  void OnPointerDown() override;

  template <class B>
  static void Reflect(B& b) {
    ButtonScript::Reflect(b);
  }
};
