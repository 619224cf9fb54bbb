/*
 * Decodes an Ogg Vorbis file into one float vector per channel and measures the result. DecodeOgg
 * fills the rate and channels that Seconds and Rms read, while LoopJumpRatio judges how smoothly
 * one channel's end meets its start.
 */
#include "decoded_sound.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

double DecodedSound::Seconds() const {
  if (rate <= 0 || channels.empty()) return 0;
  return static_cast<double>(channels[0].size()) / static_cast<double>(rate);
}

// Pools the samples of all channels: 0.6 and -0.8 give sqrt(1.0 / 2), about 0.71.
double DecodedSound::Rms() const {
  double sum = 0;
  std::size_t count = 0;
  for (const auto& channel : channels) {
    for (float s : channel) sum += static_cast<double>(s) * s;
    count += channel.size();
  }
  return count == 0 ? 0 : std::sqrt(sum / static_cast<double>(count));
}

bool DecodeOgg(const std::filesystem::path& file, DecodedSound& sound, std::string& error) {
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) {
    error = "not an Ogg Vorbis file";
    return false;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  sound.rate = info->rate;
  // Replaces earlier contents, so a reused object does not gather two sounds.
  sound.channels.assign(static_cast<std::size_t>(info->channels), {});
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    long got = ov_read_float(&vf, &pcm, 4096, &section);
    if (got == 0) break;
    // Samples decoded before the damage stay in sound; only the return value marks them
    // incomplete.
    if (got < 0) {
      error = "damaged stream (error " + std::to_string(got) + ")";
      ov_clear(&vf);
      return false;
    }
    for (std::size_t c = 0; c < sound.channels.size(); ++c)
      sound.channels[c].insert(sound.channels[c].end(), pcm[c], pcm[c] + got);
  }
  ov_clear(&vf);
  return true;
}

double LoopJumpRatio(const std::vector<float>& samples, std::size_t window) {
  const std::size_t n = samples.size();
  // Each end needs window + 1 samples, so the two stretches never overlap.
  if (n < 2 * window + 2) return INFINITY;
  float largest = 0;
  for (std::size_t i = 0; i < window; ++i) {
    largest = std::max(largest, std::fabs(samples[i + 1] - samples[i]));
    largest = std::max(largest, std::fabs(samples[n - 1 - i] - samples[n - 2 - i]));
  }
  // With edge steps up to 0.1 and a seam step of 0.3, the ratio is 3.
  const float jump = std::fabs(samples[0] - samples[n - 1]);
  // a floor for near-silent ends, where any step is inaudible
  return jump / std::max(largest, 1e-4f);
}
