#include "ads/consent_manager.h"

#include <charconv>

#include "ads/ads_manager.h"
#include "ads/open_link.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"

std::string ShortestFloatText(float value) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

void ConsentManager::OnSliderValueChange(float value) {
  if (ageCounter) ageCounter->text = ShortestFloatText(value) + " Year(s) old";
  _userAge = static_cast<int>(value);  // toward zero: 6.9 years is 6
  if (continueButton) continueButton->interactable = value > 0;
}

void ConsentManager::OnConsentButtonPressed() {
  if (AdsManager* ads = AdsManager::Live("age dialog answer")) ads->OnConsentUser(true, _userAge);
  if (consentDialogue) consentDialogue->setActive(false);
}

void ConsentManager::RaiseGateAboveDialog() {
  // The gate is its own canvas; drawn under the dialog it would take a blind hold.
  eng::Engine* engine = eng::Engine::Current();
  eng::SceneObject* gate = engine ? engine->scenes().find(kGateObjectName) : nullptr;
  auto* gateCanvas = gate ? gate->getComponent<eng::Canvas>() : nullptr;
  auto* dialog = consentDialogue ? consentDialogue.get() : &gameObject();
  auto* dialogCanvas = dialog->getComponent<eng::Canvas>();
  if (gateCanvas && dialogCanvas && gateCanvas->sortingOrder <= dialogCanvas->sortingOrder)
    gateCanvas->sortingOrder = dialogCanvas->sortingOrder + 1;
}

void ConsentManager::OnPrivacyPolicyButtonClicked() {
  RaiseGateAboveDialog();
  if (AdsManager* ads = AdsManager::Live("privacy page")) OpenLinkThroughGate(ads->privacyPolicyLink);
}

void ConsentManager::OnTermsOfUserButtonClicked() {
  RaiseGateAboveDialog();
  if (AdsManager* ads = AdsManager::Live("terms page")) OpenLinkThroughGate(ads->termOfUseLink);
}
