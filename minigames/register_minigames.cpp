/*
 * Passes one shared type registry to the candy, conveyor and packing registration functions in
 * turn.
 */
#include "minigames/register_minigames.h"

#include "minigames/candy/register_candy.h"
#include "minigames/conveyor/register_conveyor.h"
#include "minigames/packing/register_packing.h"

void RegisterMinigames(eng::TypeRegistry& types) {
  RegisterCandy(types);
  RegisterConveyor(types);
  RegisterPacking(types);
}
