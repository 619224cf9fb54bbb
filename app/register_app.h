#pragma once
#include "engine/core/registry.h"

// Registers the start-up road's component types (splash, menu, loading screen, safe area,
// parental gate) by the names scenes use.
void RegisterApp(eng::TypeRegistry& types);
