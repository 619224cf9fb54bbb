/*
 * Remembers the last enabled component and forwards selection and pointer queries to the UI
 * system, answering null or false when there is none.
 */
#include "engine/ui/event_system.h"

#include "engine/ui/ui_system.h"

namespace eng {
namespace {
EventSystem* g_current = nullptr;
}

EventSystem* EventSystem::current() { return g_current; }
void EventSystem::OnEnable() { g_current = this; }
void EventSystem::OnDisable() {
  // Another component may have been enabled since; clearing without this test would drop it.
  if (g_current == this) g_current = nullptr;
}

// Clears g_current if it still points here, so it cannot dangle after destruction.
EventSystem::~EventSystem() { OnDisable(); }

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
