#pragma once
#include "engine/core/registry.h"

// The packing station's component types, by the names its scene file uses.
void RegisterPacking(eng::TypeRegistry& types);
