#pragma once
// What the child should touch next in the store, read from the live scene: the street's next
// section, the wanted shelf item (or the page or aisle arrow that brings it into view), the
// drinks machine's next key, the ice-cream step, the mini-games' next move and the counter.
#include "feedback/idle_hints.h"

class SelectionController;

HintTarget NextHint(SelectionController& store);
// The shelf item the list still wants first, whether or not it is in view; null: none.
eng::SceneObject* WantedShelfItem(SelectionController& store);
