// Showing the pictures: the full-screen panel, its tap and close, and the rotating banner.
#include "ads/ads_manager.h"
#include "ads/cross_promo/cross_promotion_manager.h"
#include "ads/open_link.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/address.h"
#include "engine/ui/keep_clear.h"
#include "engine/ui/rect_transform.h"

using eng::Log;

namespace {

// Silences the game and puts one randomly picked picture on a full-screen panel, and separately
// swaps pictures on a banner by a repeating timer. Picture and store-identifier lists run in
// parallel: the index drawn when a picture is chosen is the one a later tap uses to open the store
// page. Showing the interstitial stops the banner timer, and a tap or close undoes the show:
// volumes return, the completion callback runs, the panel hides and the ad facade is asked for the
// banner again. Recorded volumes and the two current indexes are the state shared between these
// steps.
constexpr const char* kInterstitialStatus = "Cross-promotion Interstitial";

// The identifier becomes part of the store address, so it is checked before it is joined on; one
// that fails is logged and nothing opens.
void OpenStorePage(const std::string& storeID) {
  if (!eng::IsIdentifier(storeID, eng::kApplicationIdentifierParts)) {
    Log::Error("CrossPromotion: bad store identifier \"" + storeID + "\"; not opened");
    return;
  }
  OpenLinkThroughGate("market://details?id=" + storeID);
}

// Goes through the facade rather than straight to ShowCrossPromotionBannerAD; without a live
// facade no banner is requested.
void AskFacadeForBanner() {
  if (AdsManager* ads = AdsManager::Live("Banner")) ads->ShowBanner();
}

std::vector<eng::AudioSource*> AllSources() {
  // With no engine the list stays empty, so silencing changes nothing.
  std::vector<eng::AudioSource*> out;
  eng::Engine* e = eng::Engine::Current();
  if (!e) return out;
  for (eng::Scene* scene : {e->scenes().active(), &e->scenes().kept()})  // the sound registry is kept
    if (scene)
      for (const auto& root : scene->roots())
        for (eng::AudioSource* s : root->getComponentsInChildren<eng::AudioSource>(true)) out.push_back(s);
  return out;
}

}  // namespace

void CrossPromotionManager::SilenceAllAudio() {
  // A second show while one is up keeps the volumes from before the first.
  bool record = _volumesBeforeInterstitial.empty();
  for (eng::AudioSource* s : AllSources()) {
    // The flag is read before the loop because the first entry already makes the list non-empty.
    // Recording again on a second show would append (source, 0) after (source, 0.8), and the
    // restore, going in order, would end on 0.
    if (record) _volumesBeforeInterstitial.emplace_back(s, s->volume);
    s->volume = 0;
  }
}

void CrossPromotionManager::RestoreAudioVolumes() {
  for (auto& [source, volume] : _volumesBeforeInterstitial)
    if (eng::AudioSource* s = source.get()) s->volume = volume;
  // Emptying the list lets the next show record afresh and makes a second restore do nothing.
  _volumesBeforeInterstitial.clear();
}

void CrossPromotionManager::ShowCrossPromotionInterstitialAD(AdCallback onComplete, AdCallback onSkipped,
                                                             AdCallback onFailed) {
  Guarded("interstitial", [&] {
    // This comes before the callbacks are stored: a show that is not ready calls none of those
    // passed in and leaves the stored ones alone.
    if (!_isCrossPromotionInterstitialReady || interstitialSprites.empty()) {
      Log::Info("CrossPromotion: CrossPromotion Interstitial is not ready yet!");
      return;
    }
    _onCompleteInterstitialAdCallBack = std::move(onComplete);
    _onSkippedInterstitialAdCallBack = std::move(onSkipped);
    _onFailedInterstitialAdCallBack = std::move(onFailed);
    SilenceAllAudio();
    _currentInterstitialADIndex = eng::DecorRandom().Range(0, static_cast<int>(interstitialSprites.size()));
    if (eng::SceneObject* panel = interstitialADGameObject.get()) panel->setActive(true);
    if (eng::Image* img = interstitialADImage.get()) {
      img->sprite = interstitialSprites[static_cast<size_t>(_currentInterstitialADIndex)];
      img->preserveAspect = true;
    }
    // Also cancels the refresh timer, which would otherwise switch the banner back on under the
    // panel.
    HideCrossPromotionBanner();
    // The store list may be shorter than the picture list: with three pictures and two
    // identifiers, index 2 still shows its picture but logs nothing, and a tap on it opens no
    // page.
    if (_currentInterstitialADIndex < static_cast<int>(interstitialStoreID.size()))
      Log::Info("CrossPromotion: Interstitial shown: " +
                interstitialStoreID[static_cast<size_t>(_currentInterstitialADIndex)]);
  });
}

void CrossPromotionManager::OnCrossPromotionInterstitialADClicked() {
  Guarded("interstitial tap", [&] {
    RestoreAudioVolumes();
    if (_currentInterstitialADIndex < static_cast<int>(interstitialStoreID.size()))
      OpenStorePage(interstitialStoreID[static_cast<size_t>(_currentInterstitialADIndex)]);
    // Taken into a local and all three slots emptied before the call, so a second tap or close
    // cannot report the same show again. The explicit reset matters because a moved-from callback
    // need not be empty.
    AdCallback done = std::move(_onCompleteInterstitialAdCallBack);
    _onCompleteInterstitialAdCallBack = _onSkippedInterstitialAdCallBack =
        _onFailedInterstitialAdCallBack = {};
    if (done) done(kInterstitialStatus);
    if (eng::SceneObject* panel = interstitialADGameObject.get()) panel->setActive(false);
    AskFacadeForBanner();
  });
}

void CrossPromotionManager::OnCrossPromotionInterstitialADClosed() {
  Guarded("interstitial close", [&] {
    AdCallback done = std::move(_onCompleteInterstitialAdCallBack);
    _onCompleteInterstitialAdCallBack = _onSkippedInterstitialAdCallBack =
        _onFailedInterstitialAdCallBack = {};
    if (done) done(kInterstitialStatus);
    // Unlike the tap, the close runs the callback first, while the recorded sources are still
    // silenced.
    RestoreAudioVolumes();
    if (eng::SceneObject* panel = interstitialADGameObject.get()) panel->setActive(false);
    Log::Info("CrossPromotion: Closing interstitial AD CP");
    // The engine has one global listener, always on: nothing to switch back on.
    AskFacadeForBanner();
  });
}

void CrossPromotionManager::Update() {
  // The back key closes the full-screen picture on top of the game, as its close button does.
  if (eng::SceneObject* panel = interstitialADGameObject.get();
      panel && panel->activeInHierarchy() && eng::Engine::Current()->input().takeKey(eng::Key::Escape))
    OnCrossPromotionInterstitialADClosed();
  eng::Image* banner = _bannerADGameObject.get();
  // Before a banner has been chosen, or while it is hidden, there is nothing to place.
  if (!banner || !banner->gameObject().activeInHierarchy()) return;
  if (auto* rt = banner->gameObject().getComponent<eng::RectTransform>())
    eng::KeepClearOf(*rt, _bannerADGameObject.get() == topBannerADGameObject.get());
}

void CrossPromotionManager::ShowCrossPromotionBannerAD() {
  Guarded("banner", [&] {
    if (!_isCrossPromotionBannerReady) return;
    // The facade's placement chooses the image; without a facade, the bottom one.
    AdsManager* ads = AdsManager::Instance.get();
    bool top = ads && ads->bannerPlacement == AdsManager::BannerPlacement::Top;
    _bannerADGameObject = top ? topBannerADGameObject : bottomBannerADGameObject;
    // Nothing is visible yet: the first refresh, 0.1 seconds from now, picks a picture and
    // activates the image. The name must match the one HideCrossPromotionBanner cancels.
    InvokeRepeating("RefreshCrossPromotionBannerAD", 0.1f,
                    static_cast<float>(crossPromotionData.bannerGamesList.bannerRefreshTime));
  });
}

void CrossPromotionManager::RefreshCrossPromotionBannerAD() {
  Guarded("banner refresh", [&] {
    eng::Image* banner = _bannerADGameObject.get();
    // Returning here leaves the banner as it was and does not cancel the timer.
    if (!_isCrossPromotionBannerReady || bannerSprites.empty() || !banner) return;
    banner->gameObject().setActive(false);
    _currentBannerADIndex = eng::DecorRandom().Range(0, static_cast<int>(bannerSprites.size()));
    banner->sprite = bannerSprites[static_cast<size_t>(_currentBannerADIndex)];
    banner->gameObject().setActive(true);
    Update();  // placed before it is first drawn
  });
}

void CrossPromotionManager::OnCrossPromotionBannerClicked() {
  Guarded("banner tap", [&] {
    // Also covers an empty store list, where even index 0 is past the end.
    if (_currentBannerADIndex >= static_cast<int>(bannerStoreID.size())) return;
    const std::string& id = bannerStoreID[static_cast<size_t>(_currentBannerADIndex)];
    Log::Info("CrossPromotion: " + id);
    OpenStorePage(id);
  });
}

void CrossPromotionManager::HideCrossPromotionBanner() {
  Guarded("banner hide", [&] {
    // Cancelled along with the hiding, since the next refresh would activate the image again.
    CancelInvoke("RefreshCrossPromotionBannerAD");
    if (eng::Image* banner = _bannerADGameObject.get()) banner->gameObject().setActive(false);
  });
}
