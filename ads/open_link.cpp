#include "ads/open_link.h"

#include "engine/platform/device.h"

void OpenLinkThroughGate(const std::string& url) { eng::Device::OpenURL(url); }
