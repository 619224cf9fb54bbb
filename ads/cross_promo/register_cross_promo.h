#pragma once
#include "engine/core/registry.h"

// The cross-promotion components scenes may name.
void RegisterCrossPromo(eng::TypeRegistry& types);
