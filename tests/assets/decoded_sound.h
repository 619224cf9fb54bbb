// Decodes a generated Ogg Vorbis file into float samples, one vector per channel.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct DecodedSound {
  long rate = 0;
  std::vector<std::vector<float>> channels;

  double Seconds() const;
  // Root mean square over every channel and sample.
  double Rms() const;
};

// Fills `sound` and returns true, or returns false with a reason in `error`.
bool DecodeOgg(const std::filesystem::path& file, DecodedSound& sound, std::string& error);

// How far the waveform jumps when the last sample is followed by the first again, as a
// multiple of the largest step between neighbouring samples within `window` samples of
// either end. A seamless loop stays near or below 1; a click is far above.
double LoopJumpRatio(const std::vector<float>& samples, std::size_t window = 256);
