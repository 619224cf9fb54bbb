/*
 * Turns the age slider into whole years and passes them to the facade when continue is pressed,
 * which lets the ads start; the two link buttons open their pages through the gate.
 */
#include "ads/consent_manager.h"

#include "ads/ads_manager.h"
#include "ads/open_link.h"
#include "engine/core/number_text.h"

std::string ShortestFloatText(float value) { return eng::ShortestText(value); }

void ConsentManager::OnSliderValueChange(float value) {
  // The label shows the slider value unrounded: 6.9 reads "6.9 Year(s) old" while the kept age is
  // 6.
  if (ageCounter) ageCounter->text = ShortestFloatText(value) + " Year(s) old";
  _userAge = static_cast<int>(value);  // toward zero: 6.9 years is 6
  if (continueButton) continueButton->interactable = value > 0;
}

void ConsentManager::OnConsentButtonPressed() {
  if (AdsManager* ads = AdsManager::Live("age dialog answer")) ads->OnConsentUser(true, _userAge);
  // The dialog closes even when no facade took the answer.
  if (consentDialogue) consentDialogue->setActive(false);
}

void ConsentManager::OnPrivacyPolicyButtonClicked() {
  if (AdsManager* ads = AdsManager::Live("privacy page")) OpenLinkThroughGate(ads->privacyPolicyLink);
}

void ConsentManager::OnTermsOfUserButtonClicked() {
  if (AdsManager* ads = AdsManager::Live("terms page")) OpenLinkThroughGate(ads->termOfUseLink);
}
