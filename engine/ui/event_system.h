#pragma once
// The UI event system: which object is selected (the last pressed button or slider) and
// whether the pointer is over a UI element. A scene carries one EventSystem component, as a
// marker; the state lives in the UI system, so these static forms work with or without it.
#include "engine/core/component.h"

namespace eng {

class SceneObject;

class EventSystem : public Component {
 public:
  static SceneObject* SelectedObject();
  static void SetSelectedObject(SceneObject* obj);
  // True when the pointer's last position is over a shown UI graphic that takes the pointer.
  static bool IsPointerOverUI();
};

}  // namespace eng
