/*
 * Base fixture that builds an engine from the shipped settings and build list, with a data folder
 * of its own, and takes both down again afterwards. A test calls Start with a scene index, moves
 * on in whole frames, sends taps or the back key, and then looks at objects, sounds or the
 * loudness of the mix. State that outlives a single engine, such as the loading screen's counters,
 * the listener volume and the safe area, is reset so that one test does not colour the next.
 */
#pragma once
// The whole game engine, headless, with the shipped build list and scenes, for playing the
// start-up road as a child would: frames of 1/60 s, taps on named objects, the back key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/register_ads.h"
#include "app/loading_screen.h"
#include "app/register_game.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/platform/device.h"
#include "engine/platform/modules.h"
#include "feedback/audio_manager.h"
#include "feedback/register_feedback_audio.h"

class GameRun : public ::testing::Test {
 protected:
  // Declared before the engine because members are destroyed in reverse order: the capture is
  // still there while the engine goes down.
  eng::LogCapture log;
  eng::Engine engine;
  eng::Platform* platform = nullptr;
  std::filesystem::path temp;

  GameRun() {
    eng::Settings::Load(std::string(SUPERMARKET_SOURCE_ASSETS) + "/settings.json");
    // The process id keeps parallel runs apart and the test name separates tests within a run. A
    // folder left over under the same name is emptied before use.
    temp = std::filesystem::temp_directory_path() /
           ("app_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(temp);
    std::filesystem::create_directories(temp);
    eng::Paths::SetDataFolder(temp.string());
    // Must follow SetDataFolder: it reads from the new, empty folder and so drops values an
    // earlier test left in memory.
    eng::Preferences::Reload();
    // A fixed seed makes random choices the same in every run.
    eng::Random::Seed(1);
    eng::RunOptions options;
    options.headless = true;
    platform = eng::InstallModules(engine, options);
    RegisterGame(engine.types());
    // Registered again here in case the game's list is still being assembled: adding a
    // type twice under one name is harmless.
    RegisterAds(engine.types());
    RegisterFeedbackAudio(engine.types());
    EXPECT_TRUE(engine.scenes().loadBuildList(std::string(SUPERMARKET_SOURCE_ASSETS) + "/scenes/build.json"));
    // These are static members, which keep their values from one test to the next in the same
    // process.
    LoadingScreen::perviousIndex = -1;
    LoadingScreen::_sceneIndex = -1;
    LoadingScreen::adCounter = 1;
    eng::AudioListener::setVolume(1);
    eng::Device::ClearSafeArea();
  }
  ~GameRun() override {
    // Runs in the destructor body, while the engine member is still alive.
    eng::ShutdownModules(engine, platform);
    eng::AudioListener::setVolume(1);
    eng::Device::ClearSafeArea();
    std::error_code ec;
    // The error_code form does not throw on a file system error, so a failed clean-up cannot end
    // the test program from inside a destructor.
    std::filesystem::remove_all(temp, ec);
  }

  void Start(int index) {
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneNow(index, &error)) << error;
  }
  // Input is begun anew before the engine steps. Press, Release and BackKey put their event
  // between these two calls, so the event belongs to that frame and each of them costs one frame
  // as well.
  void Frame() {
    engine.input().beginFrame();
    engine.step(1.0f / 60.0f);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Rounds to the nearest frame: 0.05 s is 3 frames, and 0.01 s, or 0.6 of a frame, becomes 1.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
  // Frames until the active scene is `name`; false after `limit` seconds.
  bool RunUntilScene(const std::string& name, double limit) {
    // The name is checked before each frame, so a scene that is already active costs none. A limit
    // of 10 s allows at most 600 frames.
    for (int i = 0; i < static_cast<int>(limit * 60) && engine.scenes().activeName() != name; ++i) Frame();
    return engine.scenes().activeName() == name;
  }
  eng::Vec2 CenterOf(const std::string& path) {
    eng::SceneObject* obj = Find(path);
    EXPECT_NE(obj, nullptr) << path;
    // EXPECT records the failure but does not leave the function, so null has to be caught here.
    // The caller then gets the zero point and goes on.
    if (!obj) return {};
    auto p = engine.service<eng::ScreenLocator>()->screenCenter(*obj);
    EXPECT_TRUE(p.has_value()) << path;
    return p.value_or(eng::Vec2{});
  }
  void Press(eng::Vec2 p) {
    engine.input().beginFrame();
    engine.dispatchPointer({eng::PointerPhase::Down, p, 0});
    engine.step(1.0f / 60.0f);
  }
  void Release(eng::Vec2 p) {
    engine.input().beginFrame();
    engine.dispatchPointer({eng::PointerPhase::Up, p, 0});
    engine.step(1.0f / 60.0f);
  }
  void Tap(const std::string& path) {
    // The point is taken once, before the press, so the release lands in the same place even if
    // the object moves or disappears in between.
    eng::Vec2 p = CenterOf(path);
    Press(p);
    Release(p);
  }
  void BackKey() {
    engine.input().beginFrame();
    engine.input().onKey(eng::Key::Back);
    engine.step(1.0f / 60.0f);
  }
  // Hidden objects too (the scene manager's find sees only shown ones).
  eng::SceneObject* Find(const std::string& path) {
    // The active scene goes first, so it wins when a kept object has the same path.
    if (eng::Scene* scene = engine.scenes().active())
      if (eng::SceneObject* o = scene->findPath(path)) return o;
    return engine.scenes().kept().findPath(path);
  }
  bool Shown(const std::string& path) {
    eng::SceneObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  AudioManager& Sounds() {
    AudioManager* am = AudioManager::instance.get();
    // A missing registry becomes an exception, which the test framework reports as a failure, in
    // place of a null reference.
    if (!am) throw std::runtime_error("no sound registry");
    return *am;
  }
  eng::AudioSource& Music() { return *Sounds().sounds.at(0).source.get(); }
  eng::AudioSource* Effect(const std::string& name) {
    for (auto& s : Sounds().sounds)
      if (s.name == name) return s.source.get();
    // Null can mean an unknown name or, from the loop above, an entry without a source.
    return nullptr;
  }
  // Loudest sample of the mix over `seconds` of play.
  float Loudness(double seconds) {
    eng::AudioSystem* audio = eng::AudioSystem::Current();
    // -1 says that nothing could be measured, which keeps it apart from 0, a silent mix.
    if (!audio || !audio->loopback()) return -1;
    audio->startCapture();
    Seconds(seconds);
    float peak = 0;
    // Samples swing both ways around zero, so the peak is taken from their absolute values.
    for (float s : audio->takeCapture()) peak = std::max(peak, std::fabs(s));
    return peak;
  }
};
