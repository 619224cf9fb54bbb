// Sources heard through the loopback device, which mixes in step with simulated time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/audio_test_util.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

using namespace eng;
using audiotest::Rms;
using audiotest::Steps;

namespace {

// One scene with two silent-at-start players of a 0.5 s tone.
class Playback : public ::testing::Test {
 protected:
  audiotest::AssetFolder assets;
  Engine engine;
  AudioSystem* audio = nullptr;
  AudioSource* a = nullptr;
  AudioSource* b = nullptr;

  void SetUp() override {
    assets.write("sounds/tone.wav", audiotest::SineWav(440, 0.5f, 22050, 1, 16, 0.5f));
    std::string scene = assets.write("s.json", R"({ "objects": [
      { "name": "A", "components": [ { "type": "AudioSource", "clip": "tone", "playOnAwake": false } ] },
      { "name": "B", "components": [ { "type": "AudioSource", "clip": "tone", "playOnAwake": false } ] } ] })");
    InstallAudio(engine, audiotest::Headless());
    audio = engine.service<AudioSystem>();
    ASSERT_TRUE(audio && audio->ok() && audio->loopback());
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneFile(scene, "S", 0, &error)) << error;
    a = engine.scenes().find("A")->getComponent<AudioSource>();
    b = engine.scenes().find("B")->getComponent<AudioSource>();
    audio->startCapture();
  }
  // Simulated seconds until the source stops (or `limit`).
  float timeUntilStopped(AudioSource* s, float limit = 3) {
    float t = 0;
    while (s->isPlaying() && t < limit) {
      engine.step(1.0f / 60.0f);
      t += 1.0f / 60.0f;
    }
    return t;
  }
};

TEST_F(Playback, APlayingSourceIsHeardUntilItsClipEnds) {
  Steps(engine, 0.2f);
  a->play();
  EXPECT_TRUE(a->isPlaying());
  Steps(engine, 1.0f);
  EXPECT_FALSE(a->isPlaying());
  auto mix = audio->takeCapture();
  int rate = audio->sampleRate();
  EXPECT_LT(Rms(mix, rate, 0.0f, 0.19f), 1e-4f);  // nothing before play
  EXPECT_GT(Rms(mix, rate, 0.25f, 0.65f), 0.1f);  // the tone (amplitude 0.5 -> RMS ~0.35 per channel)
  EXPECT_LT(Rms(mix, rate, 0.75f, 1.2f), 1e-4f);  // and silence after it
}

TEST_F(Playback, ListenerVolumeZeroSilencesAllButSourcesThatIgnoreIt) {
  struct Case {
    float listener;
    bool ignore;
    bool heard;
  };
  for (Case c : {Case{0, false, false}, Case{0, true, true}, Case{1, false, true}, Case{0.25f, true, true}}) {
    SCOPED_TRACE("listener " + std::to_string(c.listener) + (c.ignore ? " ignored" : ""));
    AudioListener::setVolume(c.listener);
    a->ignoreListenerVolume = c.ignore;
    a->play();
    audio->startCapture();
    Steps(engine, 0.3f);
    float rms = Rms(audio->takeCapture(), audio->sampleRate(), 0.05f, 0.25f);
    if (c.heard)
      EXPECT_GT(rms, 0.1f);
    else
      EXPECT_LT(rms, 1e-4f);
    EXPECT_TRUE(a->isPlaying());  // silent or not, it plays on
    a->stop();
  }
  // A change of the listener volume reaches a source that is already playing.
  AudioListener::setVolume(1);
  a->ignoreListenerVolume = false;
  a->play();
  Steps(engine, 0.1f);
  AudioListener::setVolume(0);
  audio->startCapture();
  Steps(engine, 0.2f);
  EXPECT_LT(Rms(audio->takeCapture(), audio->sampleRate(), 0.02f, 0.2f), 1e-4f);
  AudioListener::setVolume(1);
}

TEST_F(Playback, ASecondPlayRestartsInsteadOfOverlapping) {
  a->play();
  Steps(engine, 0.3f);
  EXPECT_GT(a->time(), 0.25f);
  a->play();
  EXPECT_LT(a->time(), 0.01f);
  // Ends 0.5 s after the second play, not after the first.
  float t = timeUntilStopped(a);
  EXPECT_NEAR(t, 0.5f, 0.034f);
  // One voice at a time: the loudness of a single tone, not of two added together.
  a->play();
  b->play();
  audio->startCapture();
  Steps(engine, 0.2f);
  float both = Rms(audio->takeCapture(), audio->sampleRate(), 0.02f, 0.18f);
  b->stop();
  a->play();
  a->play();
  audio->startCapture();
  Steps(engine, 0.2f);
  float once = Rms(audio->takeCapture(), audio->sampleRate(), 0.02f, 0.18f);
  EXPECT_NEAR(both / once, 2.0f, 0.1f);  // two sources in phase double; a restarted one does not
}

TEST_F(Playback, PitchChangesHowLongTheClipLasts) {
  struct Case {
    float pitch;
    float seconds;
  };
  for (Case c : {Case{1, 0.5f}, Case{2, 0.25f}, Case{0.5f, 1.0f}}) {
    SCOPED_TRACE("pitch " + std::to_string(c.pitch));
    a->pitch = c.pitch;
    a->play();
    EXPECT_NEAR(timeUntilStopped(a), c.seconds, 0.034f);
  }
}

TEST_F(Playback, LoopingPlaysOnUntilStopped) {
  a->loop = true;
  a->play();
  Steps(engine, 2.0f);
  EXPECT_TRUE(a->isPlaying());
  a->stop();
  EXPECT_FALSE(a->isPlaying());
  audio->startCapture();
  Steps(engine, 0.2f);
  EXPECT_LT(Rms(audio->takeCapture(), audio->sampleRate(), 0, 0.2f), 1e-4f);
}

TEST_F(Playback, PauseAllHoldsEverySourceWhereItIs) {
  a->play();
  Steps(engine, 0.2f);
  AudioListener::setPaused(true);
  Steps(engine, 1.0f);
  EXPECT_TRUE(a->isPlaying());  // held, not ended
  EXPECT_NEAR(a->time(), 0.2f, 0.02f);
  AudioListener::setPaused(false);
  EXPECT_NEAR(timeUntilStopped(a), 0.3f, 0.034f);
}

TEST_F(Playback, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
  SceneObject* obj = engine.scenes().find("A");
  obj->setActive(false);
  a->playOnAwake = true;
  obj->setActive(true);
  EXPECT_TRUE(a->isPlaying());
  obj->setActive(false);
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(Playback, DestroyingAPlayingSourceSilencesIt) {
  a->loop = true;
  a->play();
  Steps(engine, 0.1f);
  engine.destroy(engine.scenes().find("A"));
  audio->startCapture();
  Steps(engine, 0.2f);
  EXPECT_LT(Rms(audio->takeCapture(), audio->sampleRate(), 0.02f, 0.2f), 1e-4f);
}

}  // namespace

#include "engine/audio/audio_tweens.h"
#include "engine/tween/install.h"

namespace {

TEST_F(Playback, DOFadeTweensTheVolumeAndTheMixFollows) {
  InstallTween(engine);
  a->loop = true;
  a->play();
  DOFade(a, 0, 0.5f).SetEase(Ease::Linear);
  audio->startCapture();
  Steps(engine, 0.25f);
  EXPECT_NEAR(a->volume, 0.5f, 0.04f);
  Steps(engine, 0.35f);
  EXPECT_FLOAT_EQ(a->volume, 0);
  auto mix = audio->takeCapture();
  int rate = audio->sampleRate();
  float early = Rms(mix, rate, 0.0f, 0.1f), late = Rms(mix, rate, 0.3f, 0.4f);
  EXPECT_GT(early, 2 * late);
  EXPECT_GT(late, 0.01f);
  EXPECT_LT(Rms(mix, rate, 0.52f, 0.6f), 1e-4f);
  EXPECT_TRUE(a->isPlaying());  // faded out, not stopped
}

}  // namespace

namespace {

// A window opens its sound device on a thread of its own, so the first frame never waits for a
// sound server. What the game starts meanwhile plays once the device is open; what it stops or
// destroys meanwhile never sounds.
class OpeningInBackground : public ::testing::Test {
 protected:
  audiotest::AssetFolder assets;
  Engine engine;
  AudioSystem* audio = nullptr;
  void SetUp() override {
    assets.write("sounds/tone.wav", audiotest::SineWav(440, 0.5f, 22050, 1, 16, 0.5f));
    std::string scene = assets.write("s.json", R"({ "objects": [
      { "name": "Music", "components": [ { "type": "AudioSource", "clip": "tone", "playOnAwake": true, "loop": true } ] },
      { "name": "Stopped", "components": [ { "type": "AudioSource", "clip": "tone", "playOnAwake": false } ] },
      { "name": "Gone", "components": [ { "type": "AudioSource", "clip": "tone", "playOnAwake": false } ] } ] })");
    RunOptions windowed;
    windowed.mute = true;  // the loopback device, opened as a window opens it
    InstallAudio(engine, windowed);
    audio = engine.service<AudioSystem>();
    ASSERT_TRUE(audio);
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneFile(scene, "S", 0, &error)) << error;
  }
  AudioSource* Source(const char* name) { return engine.scenes().find(name)->getComponent<AudioSource>(); }
};

TEST_F(OpeningInBackground, SoundsStartedMeanwhilePlayOnceTheDeviceIsOpen) {
  bool wasOpening = audio->opening();
  AudioSource* music = Source("Music");
  EXPECT_TRUE(music->isPlaying()) << "a sound waiting for the device counts as playing";
  Source("Stopped")->play();
  Source("Stopped")->stop();
  Source("Gone")->play();
  engine.destroy(engine.scenes().find("Gone"));
  // The device opens within a few frames; the test waits for it however slow the machine is.
  for (int i = 0; i < 500 && audio->opening(); ++i) {
    engine.step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(audio->opening());
  ASSERT_TRUE(audio->ok() && audio->loopback());
  EXPECT_TRUE(wasOpening) << "a windowed run opened its device before the first frame";
  audio->startCapture();
  Steps(engine, 0.3f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(Source("Stopped")->isPlaying());
  auto mix = audio->takeCapture();
  // The music alone: one centred tone (RMS ~0.21 a channel); the stopped one would double it.
  float rms = Rms(mix, audio->sampleRate(), 0.05f, 0.3f);
  EXPECT_GT(rms, 0.1f);
  EXPECT_LT(rms, 0.3f);
}

}  // namespace
