// The back key on the played start-up road belongs to whatever is on top: over the menu, the age
// dialog keeps it (a grown-up must answer) and an ad takes it (closing by it once its close
// button shows), while the exit question hidden under them stays shut.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/ads_manager.h"
#include "ads/consent_manager.h"
#include "ads/mediation/mediation_sdk.h"
#include "app_test_support.h"

namespace {

namespace fs = std::filesystem;

class BackKeyOverTheMenu : public GameRun {
 protected:
  // The shipped scenes, with the facade's scene value `userConsent` as given.
  void Launch(const std::string& userConsent) {
    fs::path scenes = temp / "scenes";
    fs::copy(fs::path(SUPERMARKET_SOURCE_ASSETS) / "scenes", scenes, fs::copy_options::recursive);
    fs::path facade = scenes / "shared" / "ads_manager.json";
    nlohmann::json j = nlohmann::json::parse(std::ifstream(facade));
    j["objects"][0]["components"][0]["userConsent"] = userConsent;
    std::ofstream(facade) << j.dump(1);
    ASSERT_TRUE(engine.scenes().loadBuildList((scenes / "build.json").string()));
    Start(0);
    ASSERT_TRUE(RunUntilScene("MainMenu", 10));
    Frames(2);
  }
  // The shown copy of the age dialog (its template under the facade stays hidden).
  bool AgeDialogShown() {
    for (const auto& root : engine.scenes().kept().roots())
      for (ConsentManager* c : root->getComponentsInChildren<ConsentManager>(true))
        if (c->gameObject().activeInHierarchy()) return true;
    return false;
  }
};

TEST_F(BackKeyOverTheMenu, TheAgeDialogKeepsTheBackKey) {
  Launch("ShowConsent");
  ASSERT_TRUE(AgeDialogShown());
  BackKey();
  EXPECT_FALSE(Shown("Canvas/Exit Panel")) << "the exit question opened under the age dialog";
  EXPECT_TRUE(AgeDialogShown());
  BackKey();
  EXPECT_FALSE(Shown("Canvas/Exit Panel"));
}

TEST_F(BackKeyOverTheMenu, AnAdTakesTheBackKeyAndClosesByItOnceItMay) {
  eng::Preferences::SetInt("houseAds", 1);  // a grown-up turned the house ads on
  Launch("None");
  Seconds(2);  // the mediation layer has loaded its first interstitial
  mediation::MediationSdk* sdk = mediation::MediationSdk::Find();
  ASSERT_NE(sdk, nullptr);
  AdsManager::Instance->ShowInterstitial();
  Seconds(0.5);
  ASSERT_TRUE(Shown("HouseAdPanel")) << log.text();
  BackKey();
  EXPECT_FALSE(Shown("Canvas/Exit Panel")) << "the exit question opened under the ad";
  EXPECT_TRUE(Shown("HouseAdPanel")) << "no close before its button shows";
  Seconds(3.5);
  ASSERT_TRUE(sdk->closeButtonVisible());
  BackKey();
  EXPECT_FALSE(Shown("HouseAdPanel"));
  EXPECT_FALSE(Shown("Canvas/Exit Panel"));
  BackKey();
  EXPECT_TRUE(Shown("Canvas/Exit Panel")) << "with nothing over the menu the key is the menu's again";
}

}  // namespace
