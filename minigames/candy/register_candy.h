#pragma once
#include "engine/core/registry.h"

// The candy factory's component types.
void RegisterCandy(eng::TypeRegistry& types);
