#pragma once
// What the game hands the mediation layer before it starts.
#include <string>

#include "ads/mediation/ad_types.h"

namespace mediation {

struct SdkConfiguration {
  bool privacyDialogEnabled = false;
  std::string privacyPolicyUrl;
  std::string userAgreementUrl;
  AudienceFlags flags;
};

}  // namespace mediation
