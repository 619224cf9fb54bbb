/*
 * Adds two component types to the engine's registry, each under a string equal to its class name.
 */
#include "ads/cross_promo/register_cross_promo.h"

#include "ads/cross_promo/cross_promotion_ads_provider.h"
#include "ads/cross_promo/cross_promotion_manager.h"

void RegisterCrossPromo(eng::TypeRegistry& types) {
  types.add<CrossPromotionManager>("CrossPromotionManager");
  types.add<CrossPromotionAdsProvider>("CrossPromotionAdsProvider");
}
