/*
 * Ties the candy component classes to text names in the registry the caller passes in, and keeps
 * no state of its own.
 */
#include "minigames/candy/register_candy.h"

#include "minigames/candy/candy.h"
#include "minigames/candy/candy_parent_manager.h"
#include "minigames/candy/count_jar.h"
#include "minigames/candy/hold_button.h"
#include "minigames/candy/random_beverages.h"
#include "minigames/candy/spawn_manager.h"
#include "minigames/candy/tube.h"

void RegisterCandy(eng::TypeRegistry& types) {
  // The string repeats the class's own spelling, letter for letter.
  types.add<RandomlyBevrages>("RandomlyBevrages");
  types.add<SpawnManager>("SpawnManager");
  types.add<Candy>("Candy");
  types.add<CandyParentManager>("CandyParentManager");
  types.add<Tube>("Tube");
  types.add<HoldButton>("HoldButton");
  types.add<CountJar>("CountJar");
}
