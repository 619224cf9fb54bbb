#pragma once
#include <string>

// Opens an outbound address from the ad screens: through the parental gate of the scene (the
// object "ParentalGate") unless the setting "parentalGate" is off. Without a gate nothing opens.
void OpenLinkThroughGate(const std::string& url);
