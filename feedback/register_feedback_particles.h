#pragma once
#include "engine/core/registry.h"

// Registers the particle-effect registry ("TovrinParticle") and the moments scenes answer
// with effects ("EffectCue").
void RegisterFeedbackParticles(eng::TypeRegistry& types);
