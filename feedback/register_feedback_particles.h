#pragma once
#include "engine/core/registry.h"

// Registers the particle-effect registry's component ("TovrinParticle") for scenes.
void RegisterFeedbackParticles(eng::TypeRegistry& types);
