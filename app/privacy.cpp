/*
 * Opens the privacy link through the gate; without one in settings, nothing happens.
 */
#include "app/privacy.h"

#include "app/links.h"
#include "app/parental_gate.h"

void Privacy::Pri() {
  if (auto link = applinks::LinkFromSettings(applinks::kPrivacyPageLink)) ParentalGate::Open(*link);
}
