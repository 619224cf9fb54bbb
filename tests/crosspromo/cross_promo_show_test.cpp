// Showing the house ads: the interstitial panel silences the scene, its tap opens the store
// page and its close brings every source back to its own volume; the banner rotates and stops.
#include "ads/cross_promo/cross_promotion_ads_provider.h"
#include "cross_promo_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"

namespace crosspromotest {
namespace {

// Each test begins with two interstitials and two banners in the catalogue but calls Run itself,
// so the first can look at the manager before its pictures are in, while the rest wait for Ready.
class CrossPromoShown : public CrossPromo {
 protected:
  void SetUp() override {
    CrossPromo::SetUp();
    Catalogue({"com.other.one", "com.other.two"}, {"com.banner.one", "com.banner.two"}, 3);
  }
  // Hidden objects are not found by path: the panel and banners are reached through the manager.
  eng::SceneObject* panel() { return manager->interstitialADGameObject.get(); }
  eng::SceneObject* banner(bool top) {
    return &(top ? manager->topBannerADGameObject : manager->bottomBannerADGameObject)->gameObject();
  }
  float volume(eng::SceneObject* o) { return o->getComponent<eng::AudioSource>()->volume; }
  float music() { return volume(Find("Music")); }
};

TEST_F(CrossPromoShown, BeforeThePicturesAreInNothingShows) {
  Run();
  eng::LogCapture log;
  bool called = false;
  manager->ShowCrossPromotionInterstitialAD([&](const std::string&) { called = true; }, {}, {});
  EXPECT_TRUE(log.contains("CrossPromotion: CrossPromotion Interstitial is not ready yet!"));
  EXPECT_FALSE(panel()->activeSelf());
  // 0.4 is the scene's own music volume; being neither 0 nor 1, it tells an untouched or restored
  // source from a silenced one and from one reset to full.
  EXPECT_EQ(music(), 0.4f);
  auto* provider = Find("CrossPromotion")->getComponent<CrossPromotionAdsProvider>();
  EXPECT_FALSE(provider->ShowInterstitial({}, {}, {}));
  EXPECT_FALSE(called);
}

TEST_F(CrossPromoShown, InterstitialShowsSilencesAndClosesBackToTheVolumesBefore) {
  Run();
  ASSERT_TRUE(Ready());
  // Read before the show, which silences this source too, so that the close has a value to be
  // checked against.
  float panelBefore = volume(panel());
  std::vector<std::string> statuses;
  auto* provider = Find("CrossPromotion")->getComponent<CrossPromotionAdsProvider>();
  ASSERT_TRUE(provider->ShowInterstitial([&](const std::string& s) { statuses.push_back(s); }, {}, {}));
  EXPECT_TRUE(panel()->activeSelf());
  EXPECT_EQ(music(), 0);
  EXPECT_EQ(volume(panel()), 0) << "also sources under the hidden panel";
  eng::Image* img = manager->interstitialADImage.get();
  EXPECT_EQ(img->sprite,
            manager->interstitialSprites[static_cast<size_t>(manager->currentInterstitialIndex())]);
  EXPECT_TRUE(img->preserveAspect);

  eng::LogCapture log;
  panel()->find("Close")->getComponent<eng::Button>()->click();
  EXPECT_EQ(statuses, std::vector<std::string>{"Cross-promotion Interstitial"});
  EXPECT_FALSE(panel()->activeSelf());
  EXPECT_EQ(music(), 0.4f) << "the music's own volume, not a full one";
  EXPECT_EQ(volume(panel()), panelBefore);
  EXPECT_TRUE(log.contains("CrossPromotion: Closing interstitial AD CP"));

  // The kept callbacks are gone: a second close reports nothing more.
  manager->OnCrossPromotionInterstitialADClosed();
  EXPECT_EQ(statuses.size(), 1u);
}

TEST_F(CrossPromoShown, TappingThePictureOpensItsStorePage) {
  Run();
  ASSERT_TRUE(Ready());
  std::string status;
  manager->ShowCrossPromotionInterstitialAD([&](const std::string& s) { status = s; }, {}, {});
  // Sprites and store ids share one index, so this is the id of the picture on the panel. It is
  // read before the tap, so the check holds whatever the tap does to the index.
  std::string id = manager->interstitialStoreID[static_cast<size_t>(manager->currentInterstitialIndex())];
  eng::LogCapture log;
  panel()->find("Picture")->getComponent<eng::Button>()->click();
  EXPECT_TRUE(log.contains("OpenURL: market://details?id=" + id)) << log.text();
  EXPECT_EQ(status, "Cross-promotion Interstitial");
  EXPECT_FALSE(panel()->activeSelf());
  EXPECT_EQ(music(), 0.4f);
}

TEST_F(CrossPromoShown, BannerRotatesOnItsTimerOpensItsPageAndStopsWhenHidden) {
  Run();
  ASSERT_TRUE(Ready());
  eng::SceneObject* bottom = banner(false);
  manager->ShowCrossPromotionBannerAD();
  EXPECT_FALSE(bottom->activeSelf()) << "the first picture comes after 0.1 s";
  Steps(0.15f);
  ASSERT_TRUE(bottom->activeSelf());
  EXPECT_EQ(manager->bannerImage(), bottom->getComponent<eng::Image>());
  std::set<const eng::Sprite*> seen;
  // Twelve looks 3 s apart cover 36 s of rotation. The set keeps distinct sprites, so a size of 2
  // means both pictures came up and no third value did, a null sprite included.
  for (int i = 0; i < 12; ++i) {
    seen.insert(bottom->getComponent<eng::Image>()->sprite);
    Steps(3);
  }
  EXPECT_EQ(seen.size(), 2u) << "both banner pictures come round";

  // No step comes between this read and the click, so the timer cannot turn to the other picture
  // and the id stays that of the banner tapped.
  std::string id = manager->bannerStoreID[static_cast<size_t>(manager->currentBannerIndex())];
  eng::LogCapture log;
  bottom->getComponent<eng::Button>()->click();
  EXPECT_TRUE(log.contains("OpenURL: market://details?id=" + id));

  // Showing the interstitial hides the banner and stops its timer.
  manager->ShowCrossPromotionInterstitialAD({}, {}, {});
  EXPECT_FALSE(bottom->activeSelf());
  // The first picture needs only 0.1 s, so this is time enough for a timer left running to bring
  // the banner back; the check just above would not notice one.
  Steps(7);
  EXPECT_FALSE(bottom->activeSelf());
  EXPECT_FALSE(banner(true)->activeSelf());
}

TEST_F(CrossPromoShown, ProviderAnswersAsTheHouseSource) {
  Run();
  ASSERT_TRUE(Ready());
  auto* provider = Find("CrossPromotion")->getComponent<CrossPromotionAdsProvider>();
  provider->Initialize();
  EXPECT_FALSE(provider->IsAdProviderInitialized()) << "the manager's hook never calls back";
  EXPECT_TRUE(provider->CheckInterstitialIsAvailable());
  // Availability and showing are separate answers: the banner is reported unavailable here, yet
  // ShowBannerAd below accepts and shows it.
  EXPECT_FALSE(provider->CheckBannerIsAvailable());
  EXPECT_FALSE(provider->CheckRewardIsAvailable());
  EXPECT_FALSE(provider->ShowRewardedAd({}, {}, {}));
  // These two throw instead of returning false. ShowInterstitialAd differs only in its ending from
  // ShowInterstitial, which is the call that puts up the panel.
  EXPECT_THROW(provider->ShowInterstitialAd({}, {}, {}), std::logic_error);
  EXPECT_THROW(provider->ShowHideBanner(), std::logic_error);
  EXPECT_TRUE(provider->ShowBannerAd({}, {}, {}));
  Steps(0.2f);
  EXPECT_TRUE(banner(false)->activeSelf());
  // The banner's object outlives this call and is only switched off, so the next line can still
  // ask it.
  provider->DestroyBanner();
  EXPECT_FALSE(banner(false)->activeSelf());
  EXPECT_EQ(provider->ToString(), "CrossPromotion (CrossPromotionAdsProvider)");
}

}  // namespace
}  // namespace crosspromotest
