#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <map>

#include "engine/audio/audio_decode.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {

namespace {
std::map<std::string, AudioClipRef>& Cache() {
  static std::map<std::string, AudioClipRef> cache;  // by file path
  return cache;
}

bool SafeName(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  for (char ch : name)
    if (static_cast<unsigned char>(ch) < 0x20) return false;
  return name.find("..") == std::string::npos;
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

AudioClipRef AudioClip::LoadFile(const std::string& path, std::string name) {
  if (name.empty()) name = std::filesystem::path(path).stem().string();
  std::string bytes;
  if (!Paths::ReadFile(path, bytes)) {
    Log::Error("Cannot read audio file " + path);
    return nullptr;
  }
  DecodedAudio d;
  std::string error;
  bool ok = bytes.compare(0, 4, "OggS") == 0 ? DecodeOggFile(path, d, error) : DecodeWav(bytes, d, error);
  if (!ok) {
    Log::Error("Cannot decode audio file " + path + ": " + error);
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::move(name), d.sampleRate, d.channels, std::move(d.samples));
}

std::string AudioClip::Locate(const std::string& name) {
  if (!SafeName(name)) return "";
  std::string ext = std::filesystem::path(name).extension().string();
  if (ext == ".ogg" || ext == ".wav") return Paths::FindAsset(name);
  for (const char* folder : {"sounds/", "voice/"})
    for (const char* e : {".ogg", ".wav"}) {
      std::string p = Paths::FindAsset(folder + name + e);
      if (!p.empty()) return p;
    }
  return "";
}

AudioClipRef AudioClip::Find(const std::string& name) {
  std::string path = Locate(name);
  if (path.empty()) {
    Log::Error("Audio clip \"" + name + "\" not found");
    return nullptr;
  }
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string stem = std::filesystem::path(name).extension().empty() ? name : std::filesystem::path(name).stem().string();
  AudioClipRef clip = LoadFile(path, stem);
  if (clip) cache[path] = clip;
  return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

void FieldTraits<AudioClipRef>::read(const json& j, AudioClipRef& v, ReadContext& c) {
  v = nullptr;
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return;
  if (!j.is_string()) c.fail(std::string("expected a clip name, got ") + JsonTypeName(j));
  // A missing sound is logged and play goes on without it, as at run time.
  std::string name = j.get<std::string>();
  if (AudioClip::Locate(name).empty()) {
    Log::Error(c.where() + ": audio clip \"" + name + "\" not found");
    return;
  }
  v = AudioClip::Find(name);
}

}  // namespace eng
