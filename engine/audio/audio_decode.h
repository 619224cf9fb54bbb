#pragma once
// File decoders behind AudioClip: whole decodes, a cheap look at the header, and an Ogg
// Vorbis reader that hands out a long clip a piece at a time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct DecodedAudio {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
};

struct AudioInfo {
  int sampleRate = 0;
  int channels = 0;
  size_t frames = 0;
};

// Each returns false and sets `error` to a short reason on bad input.
bool DecodeWav(const std::string& bytes, DecodedAudio& out, std::string& error);
bool DecodeOggFile(const std::string& path, DecodedAudio& out, std::string& error);
// Rate, channels and length from the headers alone; nothing is decoded.
bool ProbeWav(const std::string& bytes, AudioInfo& out, std::string& error);
bool ProbeOggFile(const std::string& path, AudioInfo& out, std::string& error);

// Reads an Ogg Vorbis file front to back in pieces, so a long clip is never held whole.
class OggReader {
 public:
  OggReader();
  ~OggReader();
  OggReader(const OggReader&) = delete;
  OggReader& operator=(const OggReader&) = delete;

  bool open(const std::string& path, std::string& error);
  const AudioInfo& info() const { return info_; }
  // Up to `frames` sample frames into `out` (channels() samples each); fewer only at the end
  // of the file, 0 there. -1 (with `error` set) on damaged data.
  long read(int16_t* out, size_t frames, std::string& error);
  // Back to the first sample.
  bool rewind();

 private:
  struct File;
  std::unique_ptr<File> file_;
  AudioInfo info_;
};

}  // namespace eng
