/*
 * Looks the rectangle up on the graphic's own object at each call, without caching it.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {
RectTransform* Graphic::rectTransform() const { return gameObject().getComponent<RectTransform>(); }
}  // namespace eng
