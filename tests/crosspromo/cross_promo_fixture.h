/*
 * Supplies the test fixture for the cross-promotion tests, along with helpers that make PNG bytes
 * and read files. SetUp points the settings at a loopback server and an empty data folder; a test
 * then normally calls Catalogue to publish data, Run to build an engine and scene, and Ready or
 * StepUntil to step frames until the load is done. The server, the folder and the installed set
 * belong to the fixture rather than to the engine, so a second Run in one test meets the cache
 * left by the first. Engine, settings and the installed-app check are undone in TearDown.
 */
#pragma once
// A scene with the cross-promotion manager, its panel and banners, a data folder of its own
// and a real web server on loopback serving the data file and the pictures.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "ads/cross_promo/cross_promotion_manager.h"
#include "ads/cross_promo/installed_apps.h"
#include "ads/cross_promo/register_cross_promo.h"
#include "engine/audio/install.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/platform/device.h"
#include "engine/platform/web_request.h"
#include "engine/render/install.h"
#include "engine/ui/install.h"
#include "support/local_web_server.h"

namespace crosspromotest {

namespace fs = std::filesystem;

// A real PNG of one colour.
inline std::string Png(int w, int h, uint32_t rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  // The colour is packed red first: 0x22aa44ff gives red 0x22, green 0xaa, blue 0x44 and alpha
  // 0xff.
  SDL_FillRect(s, nullptr,
               SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 255, (rgba >> 8) & 255, rgba & 255));
  // The process id keeps test processes running side by side from overwriting each other's file.
  fs::path tmp = fs::temp_directory_path() / ("cp_png_" + std::to_string(::getpid()) + ".png");
  IMG_SavePNG(s, tmp.c_str());
  SDL_FreeSurface(s);
  std::ifstream in(tmp, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(tmp);
  return bytes;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// content check.
inline std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CrossPromo : public ::testing::Test {
 protected:
  testweb::LocalWebServer server;
  fs::path data =
      fs::temp_directory_path() / ("crosspromo_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<eng::Engine> engine;
  // Refreshed by each Run; a pointer copied from it before a Run must not be used afterwards.
  CrossPromotionManager* manager = nullptr;
  std::set<std::string> installed;

  void SetUp() override {
    fs::remove_all(data);
    eng::Paths::SetDataFolder(data.string());
    eng::Settings::Set("crossPromotion", true);
    eng::Settings::Set("crossPromotionDataLink", server.url("/CommonLink.json"));
    eng::Settings::Set("crossPromotionAccount", "TestAccount");
    eng::Settings::Set("parentalGate", false);  // links reach the headless opener, which logs them
    eng::RunOptions o;
    o.headless = true;
    eng::Device::Configure(o);
    // The set is looked up at each call through this, so a test can fill it any time before the
    // data is filtered.
    SetInstalledAppCheck([this](const std::string& id) { return installed.count(id) > 0; });
  }
  void TearDown() override {
    // The engine goes first, while the installed check, the settings and the folder it may use
    // still exist.
    engine.reset();
    SetInstalledAppCheck({});
    eng::Settings::Set("crossPromotion", false);
    eng::Settings::Set("crossPromotionDataLink", "");
    eng::Settings::Set("parentalGate", true);
    std::error_code ec;
    fs::remove_all(data, ec);
  }

  fs::path folder() const { return data / "CrossPromotionData" / "TestAccount"; }

  // A fresh run: new engine, scene loaded, Start begins the data load.
  void Run() {
    // Without this reset, make_unique would build the new engine while the old one was still
    // alive.
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    eng::RunOptions o;
    o.headless = true;
    eng::InstallRender(*engine, o);
    eng::InstallUI(*engine);
    eng::InstallAudio(*engine, o);
    RegisterCrossPromo(engine->types());
    std::string error;
    ASSERT_TRUE(engine->scenes().loadSceneFile(
        std::string(SUPERMARKET_TEST_FIXTURES) + "/crosspromo/cross_promo.json", "CrossPromo", 0, &error))
        << error;
    manager = CrossPromotionManager::Instance.get();
    ASSERT_NE(manager, nullptr);
  }
  // Steps frames in real time (the network is real) until done() or the time is up.
  bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      engine->step(1 / 60.f);
      if (done()) return true;
      // The pause gives the network real time to answer. Each frame still counts as 1/60 s of game
      // time, so game time can run well ahead of the clock.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Needs both lists to yield something; with an empty interstitial list it would run to its
  // timeout.
  bool Ready() {
    return StepUntil([&] {
      return manager->IsCrossPromotionInterstitialIsLoaded() && manager->IsCrossPromotionBannerIsLoaded();
    });
  }
  void Steps(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so 1.1 s is 66 frames. There is no sleep here, so
    // replies from the server are not waited for.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine->step(1 / 60.f);
  }
  eng::SceneObject* Find(const char* path) { return engine->scenes().find(path); }

  // A data file of interstitial and banner entries given as store identifiers; each entry's
  // landscape picture is served at /l/<id>.png, its portrait one at /p/<id>.png.
  std::string Catalogue(const std::vector<std::string>& inter, const std::vector<std::string>& banner,
                        int refresh = 5) {
    auto list = [&](const std::vector<std::string>& ids) {
      std::string s = "[";
      for (size_t i = 0; i < ids.size(); ++i) {
        s += std::string(i ? "," : "") + R"({"storeID":")" + ids[i] + R"(","portraitImagePath":")" +
             server.url("/p/" + ids[i] + ".png") + R"(","landscapeImagePath":")" +
             server.url("/l/" + ids[i] + ".png") + "\"}";
        // Only the landscape picture is served; a test that wants the portrait one must set it
        // itself.
        server.set("/l/" + ids[i] + ".png", {200, Png(64, 32, 0x22aa44ff)});
      }
      return s + "]";
    };
    std::string text = R"({"interstitialGamesList":{"interstitialDataList":)" + list(inter) +
                       R"(},"bannerGamesList":{"bannerRefreshTime":)" + std::to_string(refresh) +
                       R"(,"bannerDataList":)" + list(banner) + "}}";
    // Replaces any earlier answer, so a test can also call this in the middle of a run.
    server.set("/CommonLink.json", {200, text});
    return text;
  }
};

}  // namespace crosspromotest
