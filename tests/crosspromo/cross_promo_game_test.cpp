// Cross-promotion in the played game: with the setting on, the splash's facade starts the data
// load, and on the store's second fade the house interstitial (served from the demo folder of
// tools/ on loopback) silences the game, closes back to the volumes before and hands over to the
// rotating banner, whose link waits behind the parental gate. A dead address shows nothing and
// logs one line per try. With the setting off, nothing is asked for at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

#include "ads/ads_manager.h"
#include "ads/cross_promo/cross_promotion_manager.h"
#include "app/loading_screen.h"
#include "app/register_game.h"
#include "cross_promo_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "engine/core/run_options.h"
#include "engine/core/settings.h"
#include "engine/platform/device.h"
#include "engine/platform/modules.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "store/selection_controller.h"
#include "support/local_web_server.h"

namespace {

namespace fs = std::filesystem;
using crosspromotest::ReadAll;
constexpr float kFrame = 1.0f / 60.0f;

class CrossPromotionInPlay : public ::testing::Test {
 protected:
  testweb::LocalWebServer server;
  fs::path data =
      fs::temp_directory_path() / ("crosspromo_play_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  eng::Engine engine;
  eng::Platform* platform = nullptr;
  eng::LogCapture log;

  void SetUp() override {
    fs::remove_all(data);
    eng::Paths::SetDataFolder(data.string());
    // The house ads are off unless a grown-up turns them on.
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << R"({"houseAds": 1})";
    eng::Preferences::Reload();
    LoadingScreen::adCounter = 1;
    ASSERT_TRUE(eng::Settings::Load(eng::Paths::SourceAssets() + "/settings.json"));  // as the game starts
    eng::Settings::Set("crossPromotion", true);
    eng::Settings::Set("crossPromotionAccount", "PlayTest");
    eng::Settings::Set("parentalGate", true);
  }
  void TearDown() override {
    eng::ShutdownModules(engine, platform);
    eng::Settings::Set("crossPromotion", false);
    std::error_code ec;
    fs::remove_all(data, ec);
  }

  // Serves the demo folder as tools/serve_cross_promotion.py does: relative picture addresses
  // become addresses on this server.
  void ServeDemo() {
    fs::path demo = fs::path(eng::Paths::SourceAssets()) / ".." / "tools" / "cross_promotion_demo";
    nlohmann::json j = nlohmann::json::parse(ReadAll(demo / "CommonLink.json"));
    for (auto* list :
         {&j["interstitialGamesList"]["interstitialDataList"], &j["bannerGamesList"]["bannerDataList"]})
      for (auto& entry : *list)
        for (const char* key : {"portraitImagePath", "landscapeImagePath"}) {
          std::string file = entry[key];
          server.set("/" + file, {200, ReadAll(demo / file)});
          entry[key] = server.url("/" + file);
        }
    server.set("/CommonLink.json", {200, j.dump()});
    eng::Settings::Set("crossPromotionDataLink", server.url("/CommonLink.json"));
  }

  void Launch() {
    eng::RunOptions opts;
    opts.headless = true;
    opts.mute = true;
    opts.seed = 4;
    eng::Random::Seed(4);
    platform = eng::InstallModules(engine, opts);
    RegisterGame(engine.types());
    ASSERT_TRUE(engine.scenes().loadBuildList(eng::Paths::SourceAssets() + "/scenes/build.json"));
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneNow(0, &error)) << error;
  }
  // Frames in real time (the network is real) until done() or the time is up.
  bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      engine.step(kFrame);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  void Steps(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.step(kFrame);
  }
  void Tap(eng::SceneObject* obj) {
    ASSERT_NE(obj, nullptr);
    auto p = engine.service<eng::ScreenLocator>()->screenCenter(*obj);
    ASSERT_TRUE(p.has_value()) << obj->path();
    engine.dispatchPointer({eng::PointerPhase::Down, *p, 0});
    engine.dispatchPointer({eng::PointerPhase::Up, *p, 0});
  }
  CrossPromotionManager* manager() { return CrossPromotionManager::Instance.get(); }
  // Every audio source of the store and of the kept objects (the sound registry's players).
  std::set<float> Volumes() {
    std::set<float> out;
    for (eng::Scene* s : {engine.scenes().active(), &engine.scenes().kept()})
      for (const auto& root : s->roots())
        for (auto* a : root->getComponentsInChildren<eng::AudioSource>(true)) out.insert(a->volume);
    return out;
  }
  std::vector<std::pair<eng::AudioSource*, float>> EachVolume() {
    std::vector<std::pair<eng::AudioSource*, float>> out;
    for (eng::Scene* s : {engine.scenes().active(), &engine.scenes().kept()})
      for (const auto& root : s->roots())
        for (auto* a : root->getComponentsInChildren<eng::AudioSource>(true)) out.emplace_back(a, a->volume);
    return out;
  }
  int Lines(const std::string& part) {
    int n = 0;
    std::string text = log.text();
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

TEST_F(CrossPromotionInPlay, TheStoresFadeShowsTheHouseInterstitialThenTheBanner) {
  ServeDemo();
  Launch();
  ASSERT_TRUE(StepUntil([&] {
    return manager() && manager()->IsCrossPromotionInterstitialIsLoaded() &&
           manager()->IsCrossPromotionBannerIsLoaded();
  })) << log.text();
  EXPECT_TRUE(log.contains("AdsManager : cross-promotion fills the interstitial and the banner"));
  // The running game is never promoted to itself.
  EXPECT_EQ(
      manager()->interstitialStoreID,
      (std::vector<std::string>{"com.littlesteps.farm", "com.littlesteps.train", "com.littlesteps.bath"}));
  EXPECT_TRUE(fs::exists(data / "CrossPromotionData" / "PlayTest" / "Interstitial2.png"));
  EXPECT_FALSE(fs::exists(data / "CrossPromotionData" / "PlayTest" / "Interstitial3.png"));

  // Into the store; its first section entry is the fade's second count: an interstitial.
  std::string error;
  ASSERT_TRUE(engine.scenes().loadSceneNow(3, &error)) << error;
  Steps(17);
  eng::SceneObject* panel = manager()->interstitialADGameObject.get();
  EXPECT_FALSE(panel->activeSelf());
  std::vector<std::pair<eng::AudioSource*, float>> before = EachVolume();
  ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](auto& v) { return v.second < 1; }))
      << "the music plays softer than the effects";
  Tap(engine.scenes().find("Canvas/Section Grid/Slot 0"));
  ASSERT_TRUE(StepUntil([&] { return panel->activeSelf(); }, 10)) << log.text();
  EXPECT_EQ(Volumes(), std::set<float>{0.0f});

  Tap(engine.scenes().find("AdsManager/CrossPromotion/Interstitial/Close"));
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(log.contains("CrossPromotion: Closing interstitial AD CP"));
  EXPECT_EQ(EachVolume(), before) << "closed, every sound plays as loud as before the ad";
  EXPECT_TRUE(log.contains("AdsManager : Loading Banner Ad... AdsManager (CrossPromotionAdsProvider)"));

  // The banner rotates through the house games every bannerRefreshTime (5 s).
  eng::Image* banner = manager()->bottomBannerADGameObject.get();
  std::set<const eng::Sprite*> shown;
  for (int i = 0; i < 8; ++i) {
    Steps(5);
    EXPECT_TRUE(banner->gameObject().activeSelf());
    shown.insert(banner->sprite);
  }
  EXPECT_GE(shown.size(), 2u);

  // Back on the street the section strip comes back, and the banner keeps clear of it: every
  // picture of the strip still takes its tap.
  AdsManager::Instance->ShowBanner();  // placed afresh, as after every interstitial
  eng::SceneObject* strip = engine.scenes().active()->findPath("Canvas/Section Grid");
  auto& store = *engine.scenes().find("Store")->getComponent<SelectionController>();
  ASSERT_TRUE(StepUntil([&] { return !store.fadderImage->gameObject().activeInHierarchy(); }, 20));
  store.ActivateFadder(7);  // the section left, as its done does
  ASSERT_TRUE(StepUntil([&] { return strip->activeInHierarchy(); }, 20));
  Steps(5.5);  // the banner's next picture
  ASSERT_TRUE(banner->gameObject().activeInHierarchy());
  auto box = [](eng::SceneObject& o) {
    auto c = o.getComponent<eng::RectTransform>()->screenCorners();
    return eng::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  };
  eng::Rect b = box(banner->gameObject());
  for (const auto& slot : strip->children()) {
    if (!slot->activeSelf()) continue;
    eng::Rect r = box(*slot);
    EXPECT_TRUE(b.x + b.w <= r.x || r.x + r.w <= b.x || b.y + b.h <= r.y || r.y + r.h <= b.y)
        << slot->name() << " lies under the banner";
  }
  eng::Rect all = box(*strip);
  EXPECT_TRUE(b.y + b.h <= all.y || all.y + all.h <= b.y) << "the banner covers the strip";

  // Its store link waits for a grown-up.
  Tap(&banner->gameObject());
  eng::SceneObject* gate = engine.scenes().find("ParentalGate");
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(gate->find("Panel")->activeSelf());
  EXPECT_FALSE(log.contains("OpenURL: market://"));
}

TEST_F(CrossPromotionInPlay, ADeadAddressShowsNothingAndLogsOneLinePerTry) {
  eng::Settings::Set("crossPromotionDataLink",
                     "http://127.0.0.1:1/CommonLink.json");  // nothing listens there
  Launch();
  // Tries at 0, 1, 3 and 7 s of game time (the waits double), the next not before 15 s.
  ASSERT_TRUE(StepUntil([&] { return Lines("Unable to Load Cross promotion!") == 1; }));
  double first = engine.time().time;
  while (engine.time().time < first + 10) {
    engine.step(kFrame);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(StepUntil([&] { return Lines("Unable to Load Cross promotion!") == 4; }, 5)) << log.text();
  EXPECT_EQ(Lines("CrossPromotion: "), 4 + 2) << log.text();  // and the two lines of the first try's start
  EXPECT_EQ(Lines("again in 1 s)"), 1);
  EXPECT_EQ(Lines("again in 8 s)"), 1);

  AdsManager::Instance->ShowInterstitial();
  EXPECT_TRUE(log.contains("AdsManager : no cross-promotion interstitial ready"));
  EXPECT_FALSE(manager()->interstitialADGameObject->activeSelf());
}

TEST_F(CrossPromotionInPlay, SwitchedOffNothingIsAskedFor) {
  eng::Settings::Set("crossPromotion", false);
  ServeDemo();
  Launch();
  StepUntil([] { return false; }, 1.0);
  EXPECT_EQ(server.hits("/CommonLink.json"), 0);
  EXPECT_FALSE(log.contains("CrossPromotion"));
  EXPECT_EQ(AdsManager::Instance->crossPromotionProvider(), nullptr);
  EXPECT_FALSE(manager()->interstitialADGameObject->activeSelf());
}

}  // namespace
