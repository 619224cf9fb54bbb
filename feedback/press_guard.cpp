/*
 * Tells the press relays whether the UI claims a press; without a UI system none is blocked.
 */
#include "feedback/press_guard.h"

#include "engine/ui/ui_system.h"

bool PressBlockedByUI() {
  const eng::UISystem* ui = eng::UISystem::Get();
  return ui && (ui->pressOverUI() || ui->selected() != nullptr);
}
