/*
 * Asks the event system afresh at each call and stores nothing.
 */
#include "feedback/press_guard.h"

#include "engine/ui/event_system.h"

bool PressBlockedByUI() {
  return eng::EventSystem::IsPointerOverUI() || eng::EventSystem::SelectedObject() != nullptr;
}
