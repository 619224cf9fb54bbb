#pragma once
#include "engine/core/registry.h"

// Registers every component type of the game by the name scenes use.
void RegisterGame(eng::TypeRegistry& types);
