/*
 * Runs the shipped sound registry in an engine with headless audio, so that tests can play its
 * sounds and measure the mix. SetUp writes the clips, installs audio and the feedback types, and
 * only then loads a scene, from which AudioManager::instance gives the manager under test. The
 * instance and the listener's volume are static and outlive a test, so they are reset between
 * tests.
 */
#pragma once
// A store-like scene holding the shipped sound registry fragment, with short sine clips for
// every name it lists written into a temporary asset folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "audio/audio_test_util.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "feedback/audio_manager.h"
#include "feedback/register_feedback_audio.h"

namespace audiomanagertest {

inline std::string Fragment() {
  return std::string(SUPERMARKET_SOURCE_ASSETS) + "/scenes/shared/audio_manager.json";
}

// One child voice line per line of the shipped voice texts.
inline int ChildVoiceLines() {
  // Blank lines do not count: two texts with an empty line between them give 2. A file that cannot
  // be opened gives 0.
  std::ifstream texts(std::string(SUPERMARKET_SOURCE_ASSETS) + "/voice/child.txt");
  int n = 0;
  for (std::string line; std::getline(texts, line);) n += line.empty() ? 0 : 1;
  return n;
}

class AudioManagerScene : public ::testing::Test {
 protected:
  // Declared before the engine, so it is destroyed after it and the folder object outlasts
  // whatever the engine holds.
  audiotest::AssetFolder assets;
  eng::Engine engine;
  eng::AudioSystem* audio = nullptr;
  AudioManager* manager = nullptr;

  void SetUp() override {
    // Cleared first, so the check at the end of SetUp cannot pass on a manager left by an earlier
    // test.
    AudioManager::instance = nullptr;
    assets.write("sounds/theme_menu.wav", audiotest::SineWav(220, 1.0f));
    std::ifstream names(std::string(SUPERMARKET_SOURCE_ASSETS) + "/sounds/registry.txt");
    for (std::string n; std::getline(names, n);)
      if (!n.empty()) assets.write("sounds/" + n + ".wav", audiotest::SineWav(660, 0.3f));
    for (int i = 0; i < ChildVoiceLines(); ++i)
      assets.write("voice/child_" + std::to_string(i) + ".wav", audiotest::SineWav(300.0f + 10 * i, 0.4f));
    for (int i = 0; i < 7; ++i)
      assets.write("voice/section_" + std::to_string(i) + ".wav", audiotest::SineWav(500.0f + 10 * i, 0.4f));
    eng::InstallAudio(engine, audiotest::Headless());
    RegisterFeedbackAudio(engine.types());
    audio = engine.service<eng::AudioSystem>();
    ASSERT_TRUE(load("First"));
    manager = AudioManager::instance.get();
    ASSERT_TRUE(manager);
  }
  void TearDown() override {
    eng::AudioListener::setVolume(1);
    AudioManager::instance = nullptr;
  }
  // A scene of the registry fragment followed by one plain object.
  bool load(const std::string& name) {
    std::string file = assets.write(
        name + ".json", R"({ "objects": [ { "include": ")" + Fragment() + R"(" }, { "name": "Shelf" } ] })");
    std::string error;
    bool ok = engine.scenes().loadSceneFile(file, name, 3, &error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  // The first sound of that name wins; null means no such name or a sound without a source.
  eng::AudioSource* source(const std::string& name) {
    for (Sound& s : manager->sounds)
      if (s.name == name) return s.source.get();
    return nullptr;
  }
  // Steps the engine, so calls in a row hear successive stretches. The first and last 0.02 s are
  // left out: 0.5 s is measured from 0.02 to 0.48, and seconds must exceed 0.04.
  float loudness(float seconds) {
    audio->startCapture();
    audiotest::Steps(engine, seconds);
    return audiotest::Rms(audio->takeCapture(), audio->sampleRate(), 0.02f, seconds - 0.02f);
  }
};

}  // namespace audiomanagertest
