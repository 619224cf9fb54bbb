#pragma once
// A numbered key of the label machine: the key of the level's item prints the label once the
// scale shows the target; any key before that flashes the weights red for a moment.
#include "minigames/packing/button_script.h"

class ButtonPressToGenerateCode : public ButtonScript {
 public:
  static constexpr float kFlashSeconds = 2;

  void OnPointerDown() override;

  template <class B>
  static void Reflect(B& b) {
    ButtonScript::Reflect(b);
    b.method("resetButtonForColor", &ButtonPressToGenerateCode::resetButtonForColor);
  }

 private:
  int bt_nam = 0;  // this key's number, read from its object's name at each press
  void resetButtonForColor();
};
