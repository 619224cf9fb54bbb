#pragma once
// A real engine with the ad components, the fast mediation fixture and the splash fixture
// scene, whose facade fields a test may override.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ads/ads_manager.h"
#include "ads/mediation/mediation_sdk.h"
#include "ads/mediation_ads_provider.h"
#include "ads/register_ads.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/settings.h"
#include "engine/render/install.h"
#include "engine/ui/install.h"

inline std::string ShippedAdsFragment() {
  return std::string(SUPERMARKET_SOURCE_ASSETS) + "/scenes/shared/ads_manager.json";
}
inline std::string AdsFixture(const std::string& name) {
  return std::string(SUPERMARKET_TEST_FIXTURES) + "/ads/" + name;
}

class AdsTest : public ::testing::Test {
 protected:
  eng::LogCapture log;
  eng::Engine engine;
  std::filesystem::path temp;

  AdsTest() {
    eng::InstallRenderWithoutDevice(engine);
    eng::InstallUI(engine);
    RegisterAds(engine.types());
    eng::Settings::Load(std::string(SUPERMARKET_SOURCE_ASSETS) + "/settings.json");
    // The mediation path as a build whose store lives on ads has it (the shipped default is off).
    eng::Settings::Set("houseAds", true);
    temp = std::filesystem::temp_directory_path() /
           ("ads_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(temp);
    std::filesystem::create_directories(temp);
    eng::Paths::SetDataFolder(temp.string());
    eng::Preferences::Reload();
    sdk().setSettings(mediation::MediationSettings::FromFile(AdsFixture("mediation_fast.json")));
  }
  ~AdsTest() override {
    std::error_code ec;
    std::filesystem::remove_all(temp, ec);
  }

  mediation::MediationSdk& sdk() { return mediation::MediationSdk::Get(); }
  mediation::MediationSettings& settings() {
    return const_cast<mediation::MediationSettings&>(sdk().settings());
  }

  // The splash fixture with the facade's fields replaced by `facade`, as scene build index 0
  // of a build list of `scenes` entries (the second is a small menu scene).
  void LoadSplash(const nlohmann::json& facade = nlohmann::json::object(), int scenes = 2,
                  const std::string& fixture = AdsFixture("splash.json")) {
    std::ifstream in(fixture);
    nlohmann::json scene = nlohmann::json::parse(in);
    for (auto& obj : scene["objects"])
      if (obj.contains("components"))
        for (auto& c : obj["components"])
          if (c["type"] == "AdsManager") c.update(facade);
    std::string file = (temp / "splash.json").string();
    std::ofstream(file) << scene.dump(2);
    std::vector<eng::BuildEntry> list{{"Splash", "splash.json"}};
    if (scenes > 1) {
      std::filesystem::copy_file(AdsFixture("menu.json"), temp / "menu.json");
      list.push_back({"Menu", "menu.json"});
    }
    engine.scenes().setBuildList(list, temp.string());
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneNow(0, &error)) << error;
  }

  AdsManager* facade() { return AdsManager::Instance.get(); }
  MediationAdsProvider* provider() {
    return facade() ? facade()->gameObject().getComponent<MediationAdsProvider>() : nullptr;
  }

  // Lets a full-screen ad open, its countdown run out, and taps its close button.
  void WatchAndClose() {
    Run(settings().showDelay + settings().closeButtonDelay + 0.1f);
    ASSERT_TRUE(sdk().closeButtonVisible());
    ASSERT_TRUE(sdk().pressClose());
  }

  void Run(float seconds) {
    int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) engine.step(1.0f / 60.0f);
  }
};
