// Clips decode when first played, not when a scene names them; the long music clip streams
// through a few buffers and sounds exactly as its whole decode does, looping included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/audio_test_util.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

using namespace eng;
using audiotest::Rms;
using audiotest::Steps;

namespace {

// Does not check the result of find, so `name` must be an object in a loaded scene.
AudioSource* SourceOf(Engine& e, const std::string& name) {
  return e.scenes().find(name)->getComponent<AudioSource>();
}

TEST(OnDemandClips, ALoadedSceneDecodesNothingUntilAClipPlays) {
  audiotest::AssetFolder assets;
  assets.write("sounds/tone.wav", audiotest::SineWav(440, 0.3f));
  assets.write("voice/hello.wav", audiotest::SineWav(300, 0.3f));
  // Starts with the Ogg signature and continues with junk, so the fault shows only when somebody
  // decodes it.
  assets.write("sounds/broken.ogg", "OggS" + std::string(200, 'x'));
  std::string scene = assets.write("s.json", R"({ "objects": [
    { "name": "A", "components": [ { "type": "AudioSource", "clip": "tone", "playOnAwake": false } ] },
    { "name": "B", "components": [ { "type": "AudioSource", "clip": "hello", "playOnAwake": false } ] },
    { "name": "C", "components": [ { "type": "AudioSource", "clip": "broken", "playOnAwake": false } ] } ] })");
  Engine engine;
  InstallAudio(engine, audiotest::Headless());
  AudioSystem* audio = engine.service<AudioSystem>();
  LogCapture log;
  // The counter belongs to the class, not to this engine, so only the difference from this
  // starting value says anything.
  size_t before = AudioClip::DecodeCount();
  std::string error;
  ASSERT_TRUE(engine.scenes().loadSceneFile(scene, "S", 0, &error)) << error;
  // Six frames, so a decode put off until the first updates would be noticed too.
  Steps(engine, 0.1f);
  EXPECT_EQ(AudioClip::DecodeCount(), before) << "the scene's clips were decoded at load";
  EXPECT_FALSE(log.contains("Cannot decode")) << "a file nobody played was read: " << log.text();

  SourceOf(engine, "A")->play();
  EXPECT_EQ(AudioClip::DecodeCount(), before + 1);
  SourceOf(engine, "A")->play();  // played again from the buffer made the first time
  EXPECT_EQ(AudioClip::DecodeCount(), before + 1);

  // The 0.3 s tone would otherwise still sound in the capture and break the silence check below.
  SourceOf(engine, "A")->stop();
  // A file that cannot be decoded is logged once, however often it is played, and is silent.
  audio->startCapture();
  AudioSource* c = SourceOf(engine, "C");
  // Three rounds of 0.05 s add up to 0.15 s, which is where the measured window ends. isPlaying is
  // read before any step, so the failure must be known as soon as play returns.
  for (int i = 0; i < 3; ++i) {
    c->play();
    EXPECT_FALSE(c->isPlaying());
    Steps(engine, 0.05f);
  }
  EXPECT_EQ(log.count("Cannot decode audio file"), 1) << log.text();
  EXPECT_TRUE(log.contains("broken.ogg")) << log.text();
  EXPECT_LT(Rms(audio->takeCapture(), audio->sampleRate(), 0.02f, 0.15f), 1e-4f);
}

// The menu's tune: about a minute of stereo Ogg Vorbis at 44.1 kHz, made at build time.
class MusicStream : public ::testing::Test {
 protected:
  // Declared before the engine and so destroyed after it. The raw pointers below are borrowed from
  // the engine and are filled in by SetUp.
  audiotest::AssetFolder assets;
  Engine engine;
  AudioSystem* audio = nullptr;
  AudioSource* src = nullptr;
  AudioClipRef music;

  void SetUp() override {
    InstallAudio(engine, audiotest::Headless());
    audio = engine.service<AudioSystem>();
    std::string scene = assets.write("s.json", R"({ "objects": [
      { "name": "P", "components": [ { "type": "AudioSource", "playOnAwake": false } ] } ] })");
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneFile(scene, "S", 0, &error)) << error;
    src = SourceOf(engine, "P");
    music = AudioClip::LoadFile(std::string(SUPERMARKET_GENERATED_ASSETS) + "/sounds/theme_menu.ogg");
    ASSERT_TRUE(music);
    ASSERT_TRUE(music->streamed());
  }
  // The mix of one source playing `clip` for `seconds`, alone.
  std::vector<float> Heard(const AudioClipRef& clip, bool loop, float seconds) {
    src->clip = clip;
    src->loop = loop;
    audio->startCapture();
    src->play();
    Steps(engine, seconds);
    src->stop();
    return audio->takeCapture();
  }
  static float WorstDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float worst = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) worst = std::max(worst, std::fabs(a[i] - b[i]));
    return worst;
  }
};

TEST_F(MusicStream, LoopsSeamlesslyAsTheWholeDecodeDoes) {
  float length = music->length();
  size_t before = AudioClip::DecodeCount();
  std::vector<float> streamed = Heard(music, true, length + 3);
  EXPECT_EQ(AudioClip::DecodeCount(), before + 1) << "one reader, no whole decode";
  auto whole =
      std::make_shared<const AudioClip>("whole", music->frequency(), music->channels(), music->samples());
  std::vector<float> reference = Heard(whole, true, length + 3);
  // The two captures start at different engine times, so rounding may give one a frame more.
  ASSERT_LE(std::max(streamed.size(), reference.size()) - std::min(streamed.size(), reference.size()), 2u);
  EXPECT_GT(Rms(streamed, audio->sampleRate(), length + 0.5f, length + 2.5f), 0.01f)
      << "silent after the loop";
  EXPECT_LT(WorstDifference(streamed, reference), 1e-4f);
}

TEST_F(MusicStream, PlaysThroughOnceAndStopsWithoutLoop) {
  float length = music->length();
  src->clip = music;
  audio->startCapture();
  src->play();
  Steps(engine, length - 1);
  EXPECT_TRUE(src->isPlaying());
  // The tolerance is three frames of 1/60 s.
  EXPECT_NEAR(src->time(), length - 1, 0.05f);
  Steps(engine, 2);
  EXPECT_FALSE(src->isPlaying());
  std::vector<float> mix = audio->takeCapture();
  // With a 38 s clip the windows are 36 to 36.9 s, still playing, and 38.1 to 38.9 s, after the
  // end. The capture runs to 39 s, so both lie inside it.
  EXPECT_GT(Rms(mix, audio->sampleRate(), length - 2, length - 1.1f), 0.01f);
  EXPECT_LT(Rms(mix, audio->sampleRate(), length + 0.1f, length + 0.9f), 1e-4f);
  // A stop mid-stream silences it and a new play starts from the top.
  src->play();
  Steps(engine, 2);
  src->stop();
  EXPECT_FALSE(src->isPlaying());
  src->play();
  // Read before any step, so a position kept from the stopped run would show as about 2 s.
  EXPECT_LT(src->time(), 0.01f);
  // Steps on after the restart to show that the stream keeps running and does not just report a
  // reset time.
  Steps(engine, 0.5f);
  EXPECT_TRUE(src->isPlaying());
}

}  // namespace
