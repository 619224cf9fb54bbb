#pragma once
// Unlocks a scene item for a watched rewarded ad and remembers it in the preferences: a button
// that hides itself once its item is unlocked.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"

class RewardedButton : public eng::Component {
 public:
  bool isItemUnlocked = false;
  std::string prefName;

  void OnEnable() override;
  void ShowRewardAd();
  void UnlockItem(const std::string& status);

  template <class B>
  static void Reflect(B& b) {
    b.field("isItemUnlocked", &RewardedButton::isItemUnlocked);
    b.field("prefName", &RewardedButton::prefName);
    b.method("ShowRewardAd", &RewardedButton::ShowRewardAd);
    b.method("UnlockItem", &RewardedButton::UnlockItem);
  }

 private:
  eng::Ref<eng::Button> _itemButton;
};
