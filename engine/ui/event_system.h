#pragma once
// The UI event system: which object is selected (the last pressed button or slider) and
// whether the pointer is over a UI element. A scene carries one EventSystem component; the
// state lives in the UI system, so the static forms work without one.
#include "engine/core/component.h"

namespace eng {

class SceneObject;

class EventSystem : public Component {
 public:
  // The scene's event system component, or null.
  static EventSystem* current();

  SceneObject* selectedObject() const { return SelectedObject(); }
  void setSelectedObject(SceneObject* obj) { SetSelectedObject(obj); }
  bool isPointerOverUI() const { return IsPointerOverUI(); }

  static SceneObject* SelectedObject();
  static void SetSelectedObject(SceneObject* obj);
  // True when the pointer's last position is over a shown UI graphic that takes the pointer.
  static bool IsPointerOverUI();

  void OnEnable() override;
  void OnDisable() override;
  ~EventSystem() override;
};

}  // namespace eng
