#include "ads/open_link.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/platform/device.h"

void OpenLinkThroughGate(const std::string& url) {
  if (!eng::Settings::GetBool("parentalGate", true)) {
    eng::Device::OpenURL(url);
    return;
  }
  // The adult check lives with the scene flow; it is reached by name so the ad screens stay
  // independent of it.
  eng::Engine* engine = eng::Engine::Current();
  eng::SceneObject* gate = engine ? engine->scenes().find("ParentalGate") : nullptr;
  if (!gate || !engine->sendMessage(gate, "OpenLink", url))
    eng::Log::Error("Parental gate missing: " + url + " not opened");
}
