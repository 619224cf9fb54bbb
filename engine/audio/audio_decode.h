#pragma once
// File decoders behind AudioClip::LoadFile.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct DecodedAudio {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
};

// Each returns false and sets `error` to a short reason on bad input.
bool DecodeWav(const std::string& bytes, DecodedAudio& out, std::string& error);
bool DecodeOggFile(const std::string& path, DecodedAudio& out, std::string& error);

}  // namespace eng
