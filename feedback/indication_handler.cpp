/*
 * Shows one indicator of the list by hiding all of them first, so an index that yields no object
 * leaves none shown and logs an error.
 */
#include "feedback/indication_handler.h"

#include <string>

#include "engine/core/index_guard.h"
#include "engine/core/log.h"

void IndicationHandler::Awake() { instance = this; }

void IndicationHandler::HideIndicator() {
  for (auto& ind : indications)
    if (eng::SceneObject* o = ind.get()) o->setActive(false);
}

void IndicationHandler::ShowIndication(int ind) {
  HideIndicator();
  eng::SceneObject* indicator = eng::EntryAt(indications, ind);
  if (!indicator) {
    eng::Log::Error("IndicationHandler: no indicator " + std::to_string(ind) + " on " + gameObject().path());
    return;
  }
  indicator->setActive(true);
}
