#pragma once
#include "engine/core/registry.h"

// Registers the store scene's component types by the names its scene files use.
void RegisterStore(eng::TypeRegistry& types);
