/*
 * Enters four component types in the caller's registry, each under a string that matches its class
 * name exactly.
 */
#include "store/register_sections.h"

#include "store/drag_generic.h"
#include "store/item_collision.h"
#include "store/item_drag.h"
#include "store/slot_row.h"

void RegisterSections(eng::TypeRegistry& types) {
  types.add<ItemDrag>("ItemDrag");
  types.add<ItemCollision>("ItemCollision");
  types.add<Drag_Generic>("Drag_Generic");
  types.add<SlotRow>("SlotRow");
}
