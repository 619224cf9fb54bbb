#include "minigames/register_minigames.h"

#include "minigames/candy/register_candy.h"

void RegisterMinigames(eng::TypeRegistry& types) {
  RegisterCandy(types);
}
