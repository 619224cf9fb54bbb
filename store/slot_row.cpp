/*
 * Places the active children in a grid, filled row by row, on every update.
 */
#include "store/slot_row.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

void SlotRow::Update() {
  int i = 0;
  for (auto& child : gameObject().children()) {
    // Inactive children take no cell, so later ones close up: with 3 columns, the fifth active
    // child (i = 4) lands in column 1, row 1.
    if (!child->activeSelf()) continue;
    int perRow = columns > 0 ? columns : 1;
    if (auto* rt = child->getComponent<eng::RectTransform>())
      rt->anchoredPosition = start + eng::Vec2{spacing.x * static_cast<float>(i % perRow),
                                               spacing.y * static_cast<float>(i / perRow)};
    ++i;
  }
}
