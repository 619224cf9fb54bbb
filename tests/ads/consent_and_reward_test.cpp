/*
 * Drives the age and consent dialog and the rewarded unlock button through loaded scenes with a
 * simulated ad SDK, then reads the facade, the log and the saved preferences. The consent tests
 * begin with OpenDialog, which loads the splash with the dialog forced on and fills the pointers
 * their bodies use. The button tests open a small scene of their own, after a splash when they
 * need a facade and its loaded ads. Ad starts, countdowns and closing take time, so a Run has to
 * stand between such an action and the check of its result.
 */
#include "ads/consent_manager.h"
#include "ads/rewarded_button.h"
#include "ads_test_support.h"
#include "engine/core/settings.h"
#include "engine/ui/slider.h"

class ConsentTest : public AdsTest {
 protected:
  eng::SceneObject* dialog = nullptr;
  ConsentManager* consent = nullptr;
  eng::Button* continueButton = nullptr;
  eng::Text* label = nullptr;

  // The parameter is a copy, so adding userConsent leaves the caller's object alone; an empty {}
  // arrives as JSON null and becomes an object at the first key. A failing ASSERT here leaves this
  // helper but not the test that called it, which would go on with null pointers.
  void OpenDialog(nlohmann::json fields) {
    fields["userConsent"] = "ShowConsent";
    LoadSplash(fields, 2, ShippedAdsFragment());
    dialog = facade()->consentDialogueShown();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->activeInHierarchy());
    consent = dialog->getComponent<ConsentManager>();
    continueButton = dialog->find("Panel/Continue")->getComponent<eng::Button>();
    label = dialog->find("Panel/AgeCounter")->getComponent<eng::Text>();
  }
};

TEST_F(ConsentTest, DialogHoldsInitialisationUntilContinue) {
  OpenDialog({});
  // Three seconds is more than the one second that is enough after Continue below, so the missing
  // provider means the start is held back and not just slow.
  Run(3);
  EXPECT_EQ(facade()->provider(), nullptr);
  EXPECT_EQ(sdk().startRequests(), 0);
  EXPECT_FALSE(continueButton->interactable);

  // The shipped slider counts whole years; its binding reaches the dialog.
  dialog->find("Panel/AgeSlider")->getComponent<eng::Slider>()->setValue(7);
  EXPECT_EQ(label->text, "7 Year(s) old");
  EXPECT_TRUE(continueButton->interactable);
  // Goes straight to the handler, past the slider's whole-year steps, which is how the fraction
  // below can be tried.
  consent->OnSliderValueChange(0);
  EXPECT_EQ(label->text, "0 Year(s) old");
  EXPECT_FALSE(continueButton->interactable);
  // The label shows the value as given, while the age drops the fraction: 6.9 becomes 6 and not 7.
  consent->OnSliderValueChange(6.9f);
  EXPECT_EQ(label->text, "6.9 Year(s) old");
  EXPECT_EQ(consent->userAge(), 6);
  EXPECT_TRUE(continueButton->interactable);

  continueButton->click();
  EXPECT_FALSE(dialog->activeInHierarchy());
  EXPECT_EQ(facade()->GetUserCurrentAge(), 6);
  // The provider exists as soon as the click returns, but the SDK's start request is counted after
  // more time has run.
  ASSERT_NE(facade()->provider(), nullptr);
  Run(1);
  EXPECT_EQ(sdk().startRequests(), 1);
  EXPECT_TRUE(sdk().isInitialised());
}

TEST_F(ConsentTest, ContinueWithNoAccountStopsBeforeInitialising) {
  OpenDialog({{"accountName", "None"}});
  // Age 5 makes Continue interactable, so what stops the start here is the account and not the
  // age.
  consent->OnSliderValueChange(5);
  continueButton->click();
  EXPECT_TRUE(log.contains("No Account Selected!"));
  EXPECT_EQ(facade()->provider(), nullptr);
  // The chosen 5 never reaches the facade: the click gives up before the age is handed over.
  EXPECT_EQ(facade()->GetUserCurrentAge(), 0);
}

TEST_F(ConsentTest, PrivacyAndTermsOpenTheSettingsAddressesOnlyPastTheGate) {
  OpenDialog({});
  // With the parental gate switched off the pages open at once.
  eng::Settings::Set("parentalGate", false);
  dialog->find("Panel/Privacy")->getComponent<eng::Button>()->click();
  dialog->find("Panel/Terms")->getComponent<eng::Button>()->click();
  EXPECT_TRUE(log.contains("OpenURL: https://littlesteps.example/2021/12/user-privacy.html"));
  EXPECT_TRUE(log.contains("OpenURL: https://littlesteps.example/terms-of-use.html"));
  // With it on and no gate in the scene, nothing leaves the app.
  log.clear();
  eng::Settings::Set("parentalGate", true);
  dialog->find("Panel/Privacy")->getComponent<eng::Button>()->click();
  EXPECT_FALSE(log.contains("OpenURL:"));
  EXPECT_TRUE(log.contains("Parental gate missing"));
}

TEST_F(AdsTest, ShippedFacadeFragmentShowsNoAdAtLaunch) {
  LoadSplash(nlohmann::json::object(), 2, ShippedAdsFragment());
  Run(4);
  AdsManager& ads = *facade();
  EXPECT_FALSE(ads.enableMediationAppOpenAD);
  EXPECT_EQ(ads.accountName, AdsManager::Account::GooglePlay);
  EXPECT_EQ(ads.gameBanner, AdsManager::GameBanner::ManualInitialize);
  EXPECT_EQ(sdk().showingAd(), nullptr);
  EXPECT_EQ(sdk().bannerCount(), 0u);
  EXPECT_EQ(sdk().appOpen().loadRequests(), 0);
  // Loading and showing are separate: after four seconds an interstitial is ready although no ad
  // was displayed.
  EXPECT_TRUE(ads.CheckInterstitialIsAvailable());
}

class RewardedButtonTest : public AdsTest {
 protected:
  eng::SceneObject* OpenButtonScene() {
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. The
    // path lookup therefore runs even after a failed load.
    EXPECT_TRUE(engine.scenes().loadSceneFile(AdsFixture("rewarded_button.json"), "Shelf", 2));
    return engine.scenes().active()->findPath("Canvas/Hat Unlock");
  }
};

TEST_F(RewardedButtonTest, HidesItselfWhenItsKeyAlreadyHoldsOne) {
  // Has to be stored before the scene opens: no frame is run between the load and the check that
  // the button is hidden.
  eng::Preferences::SetInt("unlock_hat", 1);
  eng::SceneObject* button = OpenButtonScene();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_TRUE(button->getComponent<RewardedButton>()->isItemUnlocked);
}

TEST_F(RewardedButtonTest, StoresOneAfterTheReward) {
  // The splash supplies the facade and two seconds load the ads; both outlast the change to the
  // button scene.
  LoadSplash();
  Run(2);
  eng::SceneObject* button = OpenButtonScene();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->activeSelf());
  button->getComponent<eng::Button>()->click();
  Run(0.2f);
  ASSERT_NE(sdk().showingAd(), nullptr);
  // The house-ad panel is up, its close button waiting for the countdown.
  eng::SceneObject* panel = engine.scenes().kept().findByName("HouseAdPanel");
  // The panel lives among the kept objects and not in the button scene, so a search of the active
  // scene would miss it.
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->find("AdCloseButton")->activeSelf());
  EXPECT_TRUE(button->activeSelf());  // not before the reward
  // The 0.2 s already run count towards the countdown, so a full delay more is sure to pass its
  // end.
  Run(settings().closeButtonDelay);
  ASSERT_TRUE(panel->find("AdCloseButton")->activeSelf());
  EXPECT_FALSE(button->activeSelf());  // the reward came with the countdown's end
  panel->find("AdCloseButton")->getComponent<eng::Button>()->click();
  Run(0.05f);
  EXPECT_EQ(sdk().showingAd(), nullptr);
  EXPECT_EQ(engine.scenes().kept().findByName("HouseAdPanel"), nullptr);
  EXPECT_EQ(eng::Preferences::GetInt("unlock_hat"), 1);
  // Kept on disk: a fresh read of the data folder sees it.
  eng::Preferences::Reload();
  EXPECT_EQ(eng::Preferences::GetInt("unlock_hat"), 1);
}

TEST_F(RewardedButtonTest, WithoutAFacadeAPressLogsAndGoesOn) {
  // No splash is loaded first, so there is no facade. The press must not unlock anything: the
  // button is still there afterwards.
  eng::SceneObject* button = OpenButtonScene();
  button->getComponent<eng::Button>()->click();
  EXPECT_TRUE(log.contains("No AdsManager in this scene, rewarded ad for unlock_hat skipped"));
  EXPECT_TRUE(button->activeSelf());
}
