#pragma once
// The wrapping machine's button: brings a plastic pack out unless one is already waiting.
#include "minigames/packing/button_script.h"

class WrapperButtonScript : public ButtonScript {
 public:
  void OnPointerDown() override;

  template <class B>
  static void Reflect(B& b) {
    ButtonScript::Reflect(b);
  }
};
