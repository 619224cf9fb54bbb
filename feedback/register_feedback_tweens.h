#pragma once
#include "engine/core/registry.h"

// Registers the tween presets' component, the press relays and the pointing indicator
// ("TweenAnimationClass", "MyButton", "ItemClickCustum", "IndicationHandler") for scenes.
void RegisterFeedbackTweens(eng::TypeRegistry& types);
