// A family's own recording of a voice line (<data folder>/voice/child_1.wav) is the line the
// store plays when it opens; a damaged recording is logged and the made line plays instead.
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "audio/audio_test_util.h"
#include "engine/audio/audio_system.h"
#include "feedback/audio_manager.h"
#include "store_scene.h"

using namespace storetest;

namespace {

constexpr float kToneHz = 1234;  // no note of the music, so only the recording holds it

// The amplitude of one frequency in the left channel of a stereo mix.
float ToneAmplitude(const std::vector<float>& mix, int rate, float hz) {
  std::complex<double> sum = 0;
  size_t frames = mix.size() / 2;
  for (size_t i = 0; i < frames; ++i)
    sum += static_cast<double>(mix[2 * i]) *
           std::polar(1.0, -2 * 3.14159265358979 * hz * static_cast<double>(i) / rate);
  return frames ? static_cast<float>(2 * std::abs(sum) / static_cast<double>(frames)) : 0;
}

class RecordedVoice : public StoreScene {
 protected:
  void SetUp() override {}  // each case loads the store with its own data folder
  void TearDown() override {
    StoreScene::TearDown();
    eng::Paths::SetDataFolder("");
    std::filesystem::remove_all(dir);
  }
  // Opens the store with these files in the data folder's voice/, and listens to its first
  // 0.9 s, while voice line 1 plays.
  float Opening(const std::map<std::string, std::string>& files) {
    dir = std::filesystem::temp_directory_path() / ("recorded_voice_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "voice");
    for (const auto& [name, bytes] : files) std::ofstream(dir / "voice" / name, std::ios::binary) << bytes;
    eng::Paths::SetDataFolder(dir.string());
    eng::AudioClip::ClearCache();
    Load(1);
    auto* audio = engine.service<eng::AudioSystem>();
    EXPECT_NE(audio, nullptr);
    if (!audio) return 0;
    audio->startCapture();
    RunUntil(0.9);
    return ToneAmplitude(audio->takeCapture(), audio->sampleRate(), kToneHz);
  }
  std::string PlayedLine() {
    AudioManager* am = AudioManager::instance.get();
    eng::AudioSource* voice = am ? am->childVoiceSource.get() : nullptr;
    return voice && voice->clip ? voice->clip->path() : "";
  }
  std::filesystem::path dir;
};

TEST_F(RecordedVoice, TheRecordedLineIsTheOnePlayed) {
  float amplitude = Opening({{"child_1.wav", audiotest::SineWav(kToneHz, 1.5f, 22050, 1, 16, 0.5f)}});
  EXPECT_EQ(PlayedLine(), (dir / "voice" / "child_1.wav").string());
  EXPECT_GT(amplitude, 0.2f) << "the recording is heard in the mix";
  EXPECT_TRUE(log.contains("Recorded line " + (dir / "voice" / "child_1.wav").string()));
}

TEST_F(RecordedVoice, ADamagedRecordingIsLoggedAndTheMadeLinePlays) {
  std::string damaged = "OggS" + std::string(200, '\x7f');
  float amplitude = Opening({{"child_1.ogg", damaged}});
  EXPECT_TRUE(
      log.contains("Recorded line " + (dir / "voice" / "child_1.ogg").string() + " cannot be played"));
  EXPECT_EQ(PlayedLine(), eng::Paths::FindAsset("voice/child_1.ogg")) << "the made line";
  EXPECT_LT(amplitude, 0.05f);
}

}  // namespace
