#pragma once
#include "engine/core/registry.h"

// The conveyor picking game's component types, by the names the scene files use.
void RegisterConveyor(eng::TypeRegistry& types);
