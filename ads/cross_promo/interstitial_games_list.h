/*
 * Wraps the interstitial entries; the picture chain uses their positions as picture indices.
 */
#pragma once
#include <vector>

#include "ads/cross_promo/interstitial_data.h"

struct InterstitialGamesList {
  std::vector<InterstitialData> interstitialDataList;
};
