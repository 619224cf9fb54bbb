/*
 * Builds test sounds in memory, puts them where the engine looks for assets, and measures what the
 * engine then plays. SineWav returns the bytes of a file, and AssetFolder writes them and
 * redirects the asset search to itself, so it has to outlive any lookup by name. Steps moves
 * simulated time forward in fixed frames, and Rms reads a time window of the interleaved stereo
 * samples captured meanwhile.
 */
#pragma once
// Helpers for audio tests: sine clips written as WAV files into a temporary asset folder, an
// engine with the loopback output, and loudness of the captured mix.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/install.h"
#include "engine/core/engine.h"
#include "engine/core/paths.h"

namespace audiotest {

// Lowest byte first, as RIFF requires: 0x01020304 is written as 04 03 02 01.
inline void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}

// A sine tone as a WAV file: 8 or 16-bit PCM, or 32-bit float (format 3).
inline std::string SineWav(float hz, float seconds, int rate = 22050, int channels = 1, int bits = 16,
                           float amplitude = 0.5f) {
  // `bits` must be 8, 16 or 32: the sample loop writes floats for anything that is not 8 or 16,
  // while this line marks only 32 as float.
  int format = bits == 32 ? 3 : 1;
  size_t frames = static_cast<size_t>(seconds * static_cast<float>(rate));
  std::string data;
  for (size_t i = 0; i < frames; ++i) {
    float v = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(rate));
    for (int c = 0; c < channels; ++c) {
      // 8-bit WAV samples are unsigned around 128, so 0.5 becomes 128 + 64 = 192. 16-bit samples
      // are signed, and 0.5 becomes 16384.
      if (bits == 8)
        data += static_cast<char>(static_cast<uint8_t>(128 + std::lrint(v * 127)));
      else if (bits == 16)
        Put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lrint(v * 32767))));
      else {
        // Copies the bit pattern of the float; a plain cast would turn 0.5 into 0.
        uint32_t raw;
        std::memcpy(&raw, &v, 4);
        Put32(data, raw);
      }
    }
  }
  std::string f = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 bytes of header minus 8 is 36.
  Put32(f, static_cast<uint32_t>(36 + data.size()));
  f += "WAVEfmt ";
  Put32(f, 16);
  Put16(f, static_cast<uint16_t>(format));
  Put16(f, static_cast<uint16_t>(channels));
  Put32(f, static_cast<uint32_t>(rate));
  Put32(f, static_cast<uint32_t>(rate * channels * bits / 8));
  Put16(f, static_cast<uint16_t>(channels * bits / 8));
  Put16(f, static_cast<uint16_t>(bits));
  f += "data";
  Put32(f, static_cast<uint32_t>(data.size()));
  return f + data;
}

// A temporary asset folder (with sounds/ and voice/) that Paths searches while it lives.
class AssetFolder {
 public:
  // The old folders are saved before the body replaces them. Process id and counter keep folders
  // apart between parallel test runs and within one.
  AssetFolder() : oldSource_(eng::Paths::SourceAssets()), oldGenerated_(eng::Paths::GeneratedAssets()) {
    dir_ = std::filesystem::temp_directory_path() /
           ("audio_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_ / "sounds");
    std::filesystem::create_directories(dir_ / "voice");
    eng::Paths::SetAssetFolders(dir_.string(), dir_.string());
    // Otherwise a clip cached under the same name from an earlier folder could be returned.
    eng::AudioClip::ClearCache();
  }
  ~AssetFolder() {
    eng::Paths::SetAssetFolders(oldSource_, oldGenerated_);
    eng::AudioClip::ClearCache();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string write(const std::string& relative, const std::string& bytes) {
    std::filesystem::path p = dir_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  std::string path() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
  std::string oldSource_, oldGenerated_;
  static inline int counter_ = 0;
};

// Root mean square of the captured stereo mix between two times (seconds from capture start).
inline float Rms(const std::vector<float>& mix, int rate, float from, float to) {
  // Times become frames, then doubled for two channels, so a window starts on a left sample. A
  // window that is empty or starts past the capture gives 0, the same as silence.
  size_t a = static_cast<size_t>(from * static_cast<float>(rate)) * 2;
  size_t b = std::min(mix.size(), static_cast<size_t>(to * static_cast<float>(rate)) * 2);
  if (b <= a) return 0;
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(mix[i]) * mix[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(b - a)));
}

inline eng::RunOptions Headless() {
  eng::RunOptions o;
  o.headless = true;
  return o;
}

inline void Steps(eng::Engine& e, float seconds, float dt = 1.0f / 60.0f) {
  // Rounded, since 0.1 s divided by 1/60 may land just under 6 in floating point.
  int n = static_cast<int>(std::lround(seconds / dt));
  for (int i = 0; i < n; ++i) e.step(dt);
}

}  // namespace audiotest
