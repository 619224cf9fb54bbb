#pragma once
#include "engine/core/registry.h"

// Registers the sections' component types (the drag-and-drop helpers) by their scene names.
void RegisterSections(eng::TypeRegistry& types);
