#pragma once
#include <vector>

#include "ads/cross_promo/banner_data.h"

struct BannerGamesList {
  int bannerRefreshTime = 10;  // seconds between banner pictures
  std::vector<BannerData> bannerDataList;
};
