#pragma once
#include "engine/core/registry.h"

// The ad components scenes may name.
void RegisterAds(eng::TypeRegistry& types);
