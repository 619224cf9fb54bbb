/*
 * Binds the ad components to the names scenes use for them, then hands the same registry to
 * RegisterCrossPromo, so one RegisterAds call covers the house ads' screens as well.
 */
#include "ads/register_ads.h"

#include "ads/ads_manager.h"
#include "ads/alternate_ads_provider.h"
#include "ads/consent_manager.h"
#include "ads/cross_promo/register_cross_promo.h"
#include "ads/mediation_ads_provider.h"
#include "ads/rewarded_button.h"

void RegisterAds(eng::TypeRegistry& types) {
  types.add<AdsManager>("AdsManager");
  types.add<MediationAdsProvider>("MediationAdsProvider");
  types.add<AlternateAdsProvider>("AlternateAdsProvider");
  types.add<ConsentManager>("ConsentManager");
  types.add<RewardedButton>("RewardedButton");
  RegisterCrossPromo(types);  // the facade's fragment holds the house ads' screens
}
