/*
 * Switches one listed object on by index after switching the others off, so a bad index leaves
 * none shown.
 */
#include "feedback/indication_handler.h"

#include <string>

#include "engine/core/log.h"

void IndicationHandler::Awake() { instance = this; }

void IndicationHandler::HideIndicator() {
  for (auto& ind : indications)
    if (eng::SceneObject* o = ind.get()) o->setActive(false);
}

void IndicationHandler::ShowIndication(int ind) {
  HideIndicator();
  // The range tests must come before the lookup: with three entries, -1 and 3 both stop here.
  if (ind < 0 || ind >= static_cast<int>(indications.size()) || !indications[static_cast<size_t>(ind)]) {
    eng::Log::Error("IndicationHandler: no indicator " + std::to_string(ind) + " on " + gameObject().path());
    return;
  }
  indications[static_cast<size_t>(ind)]->setActive(true);
}
