#pragma once
// How the street shows a child what happened, beside the voice: a refused sign shakes its
// head, and a finished section's tick flies into its place in the picture strip.
#include "engine/core/scene_object.h"

// A tap during a wobble starts it again from rest instead of adding up; signs hang upright.
void WobbleSign(eng::SceneObject* sign);

// The tick (a UI image) starts big above its place and flies down into it as the store's fade
// opens: the switch to the street happens under the cover, 2 s before the fade starts to open
// and 4 s before it is gone. It takes no press on its way.
void FlyTickIn(eng::SceneObject& tick);
