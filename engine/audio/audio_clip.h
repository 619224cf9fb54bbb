#pragma once
// Sound data: 16-bit PCM decoded once from a WAV or Ogg Vorbis file and shared by every
// source that plays it. Scenes name a clip by its file stem ("Click" finds
// sounds/Click.ogg or voice/Click.ogg under the asset folders).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace eng {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  int frequency() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Interleaved samples, channels() per frame.
  const std::vector<int16_t>& samples() const { return samples_; }
  size_t frames() const { return channels_ ? samples_.size() / static_cast<size_t>(channels_) : 0; }
  float length() const { return sampleRate_ ? static_cast<float>(frames()) / static_cast<float>(sampleRate_) : 0; }

  // Decodes a file (WAV or Ogg Vorbis, told apart by their first bytes). On failure logs
  // one error naming the file and returns null.
  static std::shared_ptr<const AudioClip> LoadFile(const std::string& path, std::string name = "");
  // The clip of that name from the asset folders, decoded on first use and cached by file.
  // Null (after one error line) when no file has that name or it cannot be decoded.
  static std::shared_ptr<const AudioClip> Find(const std::string& name);
  // The file Find would read, or "" when there is none.
  static std::string Locate(const std::string& name);
  // Drops cached clips (tests that switch asset folders).
  static void ClearCache();

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<int16_t> samples_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// Scene fields holding a clip write its name; null is written as null or "".
template <>
struct FieldTraits<AudioClipRef> {
  static void read(const json& j, AudioClipRef& v, ReadContext& c);
  static json write(const AudioClipRef& v, WriteContext&) { return v ? json(v->name()) : json(nullptr); }
};

}  // namespace eng
