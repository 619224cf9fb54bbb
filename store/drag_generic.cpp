/*
 * Remembers the gap between object and finger at the press, so an off-centre grab causes no jump.
 */
#include "store/drag_generic.h"

#include "engine/core/scene_object.h"
#include "store/item_drag.h"

void Drag_Generic::OnPointerDown() { offset = transform().position() - FingerWorldPoint(screenPoint.z); }

void Drag_Generic::OnPointerDrag() { transform().setPosition(FingerWorldPoint(screenPoint.z) + offset); }
