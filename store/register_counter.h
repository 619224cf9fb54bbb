#pragma once
#include "engine/core/registry.h"

// Registers the cash counter's component types by the names its scene file uses.
void RegisterCounter(eng::TypeRegistry& types);
