#pragma once
// Sound data shared by every source that plays it. Scenes name a clip by its file stem
// ("Click" finds sounds/Click.ogg or voice/Click.ogg under the asset folders). A clip from a
// file decodes nothing until it is first played, so loading a scene costs no decoding; a long
// Ogg Vorbis clip (the music) is never decoded whole: sources stream it in pieces.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace eng {

class OggReader;

class AudioClip {
 public:
  // Clips at least this long, from Ogg Vorbis files, are streamed.
  static constexpr float kStreamSeconds = 10;

  // Samples already in memory.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
  // A file read when something first needs it: its header for the rate and length, the whole
  // file for the samples.
  AudioClip(std::string name, std::string path);
  ~AudioClip();

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  // These read the file's header on first use; a clip that cannot be read has no frames.
  int frequency() const;
  int channels() const;
  size_t frames() const;
  float length() const;
  // Interleaved samples, channels() per frame, decoded on first use (a streamed clip too, when
  // asked; the audio system never asks for those). Empty when the file cannot be decoded.
  const std::vector<int16_t>& samples() const;
  // The whole decode again without keeping it here, for a copy that lives elsewhere (an
  // OpenAL buffer). Empty when the file cannot be decoded.
  std::vector<int16_t> decodeAll() const;
  // True for a long Ogg Vorbis file, which sources play through a reader.
  bool streamed() const;
  // A reader at the clip's first sample, or null (logged once) when the file fails.
  std::unique_ptr<OggReader> openReader() const;
  // A decode or read error is logged once per clip; later tries stay silent.
  void reportFailure(const std::string& error) const;

  // Whole decodes and readers opened so far, by every clip (for tests and benchmarks).
  static size_t DecodeCount();

  // Reads the file's header now. On failure logs one error naming the file and returns null.
  static std::shared_ptr<const AudioClip> LoadFile(const std::string& path, std::string name = "");
  // The clip of that name from the asset folders, cached by file; reads nothing yet.
  // Null (after one error line) when no file has that name.
  static std::shared_ptr<const AudioClip> Find(const std::string& name);
  // The file Find would read, or "" when there is none. A voice line (voice/<name>) recorded
  // by a person in <data folder>/voice/<name>.ogg or .wav is read instead of the made one, as
  // long as it decodes; one that does not is logged once and the made one is read.
  static std::string Locate(const std::string& name);
  // Drops cached clips (tests that switch asset folders).
  static void ClearCache();

 private:
  std::string name_;
  std::string path_;  // "" for samples made in memory
  mutable std::mutex mutex_;
  mutable bool probed_ = false;
  mutable bool decoded_ = false;
  mutable bool failed_ = false;  // its error was logged
  mutable int sampleRate_ = 0;
  mutable int channels_ = 0;
  mutable size_t frames_ = 0;
  mutable bool ogg_ = false;
  mutable std::vector<int16_t> samples_;
  bool probeLocked(std::string& error) const;
  void probe() const;
  bool decodeLocked(std::vector<int16_t>& out) const;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// Scene fields holding a clip write its name; null is written as null or "".
template <>
struct FieldTraits<AudioClipRef> {
  static void read(const json& j, AudioClipRef& v, ReadContext& c);
  static json write(const AudioClipRef& v, WriteContext&) { return v ? json(v->name()) : json(nullptr); }
};

}  // namespace eng
