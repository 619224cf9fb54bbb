#pragma once
#include <string>

// Opens an outbound address from the ad screens. The parental gate will sit here; for now the
// address goes straight to the device's opener.
void OpenLinkThroughGate(const std::string& url);
