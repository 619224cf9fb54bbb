/*
 * Ties four component classes of the conveyor game to strings equal to their class names;
 * ItemsMovements is a plain struct and is not entered.
 */
#include "minigames/conveyor/register_conveyor.h"

#include "minigames/conveyor/item_pick_ups.h"
#include "minigames/conveyor/item_picking_manager.h"
#include "minigames/conveyor/pick_progress.h"
#include "minigames/conveyor/random_fruit_level.h"

void RegisterConveyor(eng::TypeRegistry& types) {
  types.add<RandomlyFuritLvl>("RandomlyFuritLvl");
  types.add<ItemPickingManager>("ItemPickingManager");
  types.add<ItemPickUps>("ItemPickUps");
  types.add<PickProgress>("PickProgress");
}
