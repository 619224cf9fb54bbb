#pragma once
#include "engine/core/registry.h"

// Registers every mini-game's component types by the names the scene files use.
void RegisterMinigames(eng::TypeRegistry& types);
