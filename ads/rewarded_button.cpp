/*
 * A press runs ShowRewardAd, whose callback reaches UnlockItem, which stores 1 under prefName and
 * hides the object. OnEnable reads that value back, so an item unlocked in an earlier run hides
 * its button.
 */
#include "ads/rewarded_button.h"

#include "ads/ads_manager.h"
#include "engine/core/preferences.h"
#include "engine/core/scene_object.h"

void RewardedButton::OnEnable() {
  if (isItemUnlocked) return;
  // Listen once: a button shown again must not ask for two ads per press.
  if (!_itemButton) {
    _itemButton = gameObject().getComponent<eng::Button>();
    // The listener keeps a Ref and tests it at press time, because the button's callback may
    // outlive this component.
    eng::Ref<RewardedButton> self(this);
    if (_itemButton)
      _itemButton->addListener([self] {
        if (RewardedButton* b = self.get()) b->ShowRewardAd();
      });
  }
  if (eng::Preferences::GetInt(prefName, 0) > 0) isItemUnlocked = true;
  if (isItemUnlocked) gameObject().setActive(false);
}

void RewardedButton::ShowRewardAd() {
  AdsManager* ads = AdsManager::Live("rewarded ad for " + prefName);
  if (!ads) return;
  eng::Ref<RewardedButton> self(this);
  ads->ShowRewardAd([self](const std::string& status) {
    if (RewardedButton* b = self.get()) b->UnlockItem(status);
  });
}

void RewardedButton::UnlockItem(const std::string&) {
  eng::Preferences::SetInt(prefName, 1);
  isItemUnlocked = true;
  gameObject().setActive(false);
}
