/*
 * Reads an ad setting by its key, with its paired fallback.
 */
#include "ads/ads_settings.h"

#include "engine/core/settings.h"

std::string AdsSetting(const AdsSettingKey& k) { return eng::Settings::GetString(k.key, k.fallback); }
