/*
 * Derives whether a control reacts, and its tint, from the interactable flag, the pressed state
 * and whether it is active.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"

namespace eng {

bool Selectable::isInteractable() const { return interactable && isActiveAndEnabled(); }

Color Selectable::stateTint() const {
  // Tested first, so a control disabled while held shows the disabled tint.
  if (!interactable) return disabledColor;
  if (pressed_) return pressedColor;
  return Color::white();
}

Graphic* Selectable::targetGraphic() const { return gameObject().getComponent<Graphic>(); }

}  // namespace eng
