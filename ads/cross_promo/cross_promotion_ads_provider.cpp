/*
 * Passes banner and interstitial requests on to the shared CrossPromotionManager. The manager is
 * looked up again at each use, so a missing one leads to a skipped call or a false and not to a
 * null dereference. Interstitials with callbacks come in through ShowInterstitial, since the
 * interface method of nearly the same name throws.
 */
#include "ads/cross_promo/cross_promotion_ads_provider.h"

#include "ads/cross_promo/cross_promotion_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace {
CrossPromotionManager* Manager() { return CrossPromotionManager::Instance.get(); }
}  // namespace

void CrossPromotionAdsProvider::Initialize() {
  // The manager's hook does nothing, so this never runs; kept for when it does.
  if (CrossPromotionManager* m = Manager()) {
    m->Initialize([this] {
      _isInitialized = true;
      eng::Log::Info("CrossPromotion Initialized...");
    });
  }
}

// The true result does not say that a banner is on screen, and none of the callbacks is kept or
// run.
bool CrossPromotionAdsProvider::ShowBannerAd(AdCallback, AdCallback, AdCallback) {
  eng::Log::Info("Banner");
  if (CrossPromotionManager* m = Manager()) m->ShowCrossPromotionBannerAD();
  return true;
}

bool CrossPromotionAdsProvider::ShowInterstitialAd(AdCallback, AdCallback, AdCallback) {
  throw std::logic_error("CrossPromotionAdsProvider::ShowInterstitialAd is not implemented");
}

bool CrossPromotionAdsProvider::CheckInterstitialIsAvailable() {
  CrossPromotionManager* m = Manager();
  return m && m->IsCrossPromotionInterstitialIsLoaded();
}

void CrossPromotionAdsProvider::HideBanner() {
  if (CrossPromotionManager* m = Manager()) m->HideCrossPromotionBanner();
}

void CrossPromotionAdsProvider::ShowHideBanner() {
  throw std::logic_error("CrossPromotionAdsProvider::ShowHideBanner is not implemented");
}

// For this source, destroying a banner is the same as hiding it.
void CrossPromotionAdsProvider::DestroyBanner() { HideBanner(); }

std::string CrossPromotionAdsProvider::ToString() const {
  return gameObject().name() + " (CrossPromotionAdsProvider)";
}

// False means nothing was asked of the manager and the callbacks are dropped. On true they have
// been moved into the manager.
bool CrossPromotionAdsProvider::ShowInterstitial(AdCallback onComplete, AdCallback onSkipped,
                                                 AdCallback onFailed) {
  CrossPromotionManager* m = Manager();
  if (!m || !m->IsCrossPromotionInterstitialIsLoaded()) return false;
  m->ShowCrossPromotionInterstitialAD(std::move(onComplete), std::move(onSkipped), std::move(onFailed));
  return true;
}
