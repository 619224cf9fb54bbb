#include "app/turn_prompt.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/tween/tween.h"

bool TurnPrompt::Portrait() { return eng::Screen::height() > eng::Screen::width(); }

void TurnPrompt::Start() { show(Portrait()); }

// The screen changes shape when the window is resized or the device turned.
void TurnPrompt::Update() {
  if (Portrait() != showing_) show(!showing_);
}

void TurnPrompt::show(bool on) {
  showing_ = on;
  if (auto* p = panel.get()) p->setActive(on);
  auto* t = tablet.get();
  if (!t) return;
  eng::Tween::Kill(t);
  t->transform().setLocalEulerAngles({0, 0, 0});
  if (on) {
    eng::Log::Info("Portrait screen: asking to turn it");
    turn();
  }
}

// Upright, a pause, a quarter turn to landscape; then upright again for the next one.
void TurnPrompt::turn() {
  auto* t = tablet.get();
  if (!t || !showing_) return;
  t->transform().setLocalEulerAngles({0, 0, 0});
  eng::Tween::LocalRotateZ(t, -90, turnSeconds)
      .SetDelay(pauseSeconds)
      .SetEase(eng::Ease::InOutQuad)
      .OnComplete([this] { turn(); });
}
