#pragma once
// The age dialog: an age slider, a label, a continue button and links to the privacy and
// terms pages. Continue hands the age to the facade, which then initialises the ads. The age
// is not stored.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class ConsentManager : public eng::Component {
 public:
  void OnSliderValueChange(float value);
  void OnConsentButtonPressed();
  void OnPrivacyPolicyButtonClicked();
  void OnTermsOfUserButtonClicked();

  int userAge() const { return _userAge; }

  template <class B>
  static void Reflect(B& b) {
    b.field("_userAge", &ConsentManager::_userAge);
    b.field("ageCounter", &ConsentManager::ageCounter);
    b.field("continueButton", &ConsentManager::continueButton);
    b.field("consentDialogue", &ConsentManager::consentDialogue);
    b.method("OnSliderValueChange", &ConsentManager::OnSliderValueChange);
    b.method("OnConsentButtonPressed", &ConsentManager::OnConsentButtonPressed);
    b.method("OnPrivacyPolicyButtonClicked", &ConsentManager::OnPrivacyPolicyButtonClicked);
    b.method("OnTermsOfUserButtonClicked", &ConsentManager::OnTermsOfUserButtonClicked);
  }

 private:
  int _userAge = 0;
  eng::Ref<eng::Text> ageCounter;
  eng::Ref<eng::Button> continueButton;
  eng::Ref<eng::SceneObject> consentDialogue;
};

// "7" for 7, "6.9" for 6.9: the shortest text that reads back as the same float.
std::string ShortestFloatText(float value);
