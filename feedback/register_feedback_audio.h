#pragma once
#include "engine/core/registry.h"

// Registers the sound registry's component ("AudioManager") for scenes.
void RegisterFeedbackAudio(eng::TypeRegistry& types);
