// Clips decode from WAV and Ogg Vorbis files, are found by name and are named in scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/audio_test_util.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_writer.h"

using namespace eng;
using audiotest::AssetFolder;
using audiotest::SineWav;

namespace {
int16_t Peak(const AudioClip& c) {
  int16_t p = 0;
  for (int16_t s : c.samples()) p = std::max<int16_t>(p, static_cast<int16_t>(std::abs(s)));
  return p;
}
}  // namespace

TEST(AudioClip, DecodesWavSampleFormats) {
  AssetFolder assets;
  struct Case {
    int rate, channels, bits;
  };
  for (Case c : {Case{22050, 1, 16}, Case{44100, 2, 8}, Case{11025, 1, 32}, Case{48000, 2, 16}}) {
    SCOPED_TRACE(std::to_string(c.bits) + " bit, " + std::to_string(c.channels) + " channels");
    // The same path is rewritten for each case, so the rate and channel checks would also catch a
    // clip left over from the previous case.
    std::string file = assets.write("t.wav", SineWav(440, 0.25f, c.rate, c.channels, c.bits, 0.5f));
    AudioClipRef clip = AudioClip::LoadFile(file);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "t");
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->channels(), c.channels);
    // Whole frames only: 0.25 s at 11025 Hz is 2756.25, so 2756 frames are written and the clip is
    // slightly short. The tolerance covers that.
    EXPECT_NEAR(clip->length(), 0.25f, 0.001f);
    EXPECT_NEAR(Peak(*clip), 16384, 400);  // amplitude 0.5 survives every sample size
  }
}

TEST(AudioClip, DecodesOggVorbis) {
  // Loaded by full path, so no AssetFolder is needed here.
  AudioClipRef clip = AudioClip::LoadFile(std::string(SUPERMARKET_TEST_FIXTURES) + "/audio/tone.ogg");
  ASSERT_TRUE(clip);  // 0.5 s of 440 Hz at 22050 Hz, mono, amplitude 0.5
  EXPECT_EQ(clip->name(), "tone");
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  EXPECT_NEAR(Peak(*clip), 16384, 3000);  // lossy, but the tone is there
}

TEST(AudioClip, BadFilesAreLoggedAndGiveNoClip) {
  AssetFolder assets;
  std::string wav = SineWav(440, 0.1f);
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // The first 36 bytes are the RIFF header (12) and the format chunk (24), so the cut falls just
  // before "data". The broken Ogg is saved as bad.wav as well, so its expected reason shows that
  // the content, not the extension, picks the decoder.
  for (const Case& c : {Case{"garbage", "hello, not a sound", "not a RIFF WAVE file"},
                        Case{"no data", wav.substr(0, 36), "no data chunk"},
                        Case{"broken ogg", "OggS" + std::string(100, 'x'), "not an Ogg Vorbis stream"},
                        Case{"six channels",
                             [&] {
                               std::string w = wav;
                               // Byte 22 is the low byte of the channel count: 12 for the RIFF
                               // header, 8 for the chunk's id and size, 2 for the format.
                               w[22] = 6;
                               return w;
                             }(),
                             "channel count"}}) {
    SCOPED_TRACE(c.what);
    std::string file = assets.write("bad.wav", c.bytes);
    // A new capture per case keeps an earlier case's message from satisfying this one.
    LogCapture log;
    EXPECT_FALSE(AudioClip::LoadFile(file));
    EXPECT_TRUE(log.contains("Cannot decode audio file " + file + ": ")) << log.text();
    EXPECT_TRUE(log.contains(c.reason)) << log.text();
  }
  // A truncated data chunk keeps the samples that are there.
  std::string file = assets.write("short.wav", wav.substr(0, wav.size() / 2));
  // The file has 44 + 4410 = 4454 bytes. Half is 2227, which leaves 2183 bytes of sound, or 1091
  // whole frames: 0.0495 s, although the header still announces 4410 bytes.
  AudioClipRef clip = AudioClip::LoadFile(file);
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.05f, 0.002f);
}

TEST(AudioClip, FoundByNameInSoundsThenVoiceAndCached) {
  AssetFolder assets;
  assets.write("sounds/Conveyor belt.wav", SineWav(200, 0.1f));
  assets.write("voice/child_3.wav", SineWav(300, 0.2f));
  AudioClipRef a = AudioClip::Find("Conveyor belt");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name(), "Conveyor belt");
  // Compares the references, not the samples, so a second decode into a new clip would fail.
  EXPECT_EQ(AudioClip::Find("Conveyor belt"), a);  // decoded once
  AudioClipRef v = AudioClip::Find("child_3");
  ASSERT_TRUE(v);
  EXPECT_NEAR(v->length(), 0.2f, 0.001f);

  LogCapture log;
  EXPECT_FALSE(AudioClip::Find("Nope"));
  // This path does lead to an existing file, so the lookup can fail only because the name itself
  // is refused.
  EXPECT_FALSE(AudioClip::Find("../sounds/Conveyor belt"));  // names never climb out of the asset folders
  EXPECT_TRUE(log.contains("Audio clip \"Nope\" not found")) << log.text();
}

TEST(AudioClip, SceneFieldReadsAndWritesTheClipName) {
  AssetFolder assets;
  assets.write("sounds/Click.wav", SineWav(880, 0.05f));
  std::string scene = assets.write("s.json", R"({ "objects": [
    { "name": "A", "components": [ { "type": "AudioSource", "clip": "Click", "playOnAwake": false } ] },
    { "name": "B", "components": [ { "type": "AudioSource", "clip": "Missing", "playOnAwake": false } ] } ] })");
  // Declared after `assets`, so the engine is destroyed first, while the asset folder is still in
  // place.
  Engine engine;
  InstallAudio(engine, audiotest::Headless());
  // Has to exist before the load, because the missing clip is reported during it.
  LogCapture log;
  std::string error;
  ASSERT_TRUE(engine.scenes().loadSceneFile(scene, "S", 0, &error)) << error;
  auto* a = engine.scenes().find("A")->getComponent<AudioSource>();
  auto* b = engine.scenes().find("B")->getComponent<AudioSource>();
  ASSERT_TRUE(a->clip);
  // The scene field and a lookup by name share one cached clip.
  EXPECT_EQ(a->clip, AudioClip::Find("Click"));
  EXPECT_FALSE(b->clip);  // logged with where it was asked for; the scene still loads
  EXPECT_TRUE(log.contains("B: AudioSource.clip: audio clip \"Missing\" not found")) << log.text();
  // The clip is written as its bare name, without folder or extension, which is the form the scene
  // above uses to ask for it.
  EXPECT_NE(DumpWorld(engine).dump().find("\"clip\":\"Click\""), std::string::npos);
}
