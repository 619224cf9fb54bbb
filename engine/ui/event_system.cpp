/*
 * Forwards each call to the current UISystem, which holds the selection; without one, nothing is
 * selected and the pointer counts as off the UI.
 */
#include "engine/ui/event_system.h"

#include "engine/ui/ui_system.h"

namespace eng {

SceneObject* EventSystem::SelectedObject() {
  UISystem* ui = UISystem::Get();
  return ui ? ui->selected() : nullptr;
}

void EventSystem::SetSelectedObject(SceneObject* obj) {
  if (UISystem* ui = UISystem::Get()) ui->setSelected(obj);
}

bool EventSystem::IsPointerOverUI() {
  UISystem* ui = UISystem::Get();
  return ui && ui->pointerOverUI();
}

}  // namespace eng
