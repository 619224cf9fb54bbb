/*
 * Turns a clip name into a shared sound object and reads its file in steps, as callers ask for
 * more. A name is resolved to a path, the path looks up one cached clip, and the clip reads its
 * header on the first question about format or length. Samples come later, either kept in the
 * clip, handed out as a copy, or pulled through a reader. The results sit in mutable fields
 * guarded by a per-clip mutex, so const clips can be shared. A failed header or decode marks the
 * clip, which then gives empty samples and logs no second error.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/audio/audio_decode.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {

namespace {
// The map is used without a lock, so calls to Find and ClearCache must not overlap.
std::map<std::string, AudioClipRef>& Cache() {
  static std::map<std::string, AudioClipRef> cache;  // by file path
  return cache;
}

// Atomic because clips lock only their own mutex, while this count is shared by them all. It goes
// up before each attempt, so failed ones count too; header probes do not.
std::atomic<size_t> g_decodes{0};

// Ogg files start with their page mark; anything else is taken for WAV.
bool IsOgg(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  char mark[4] = {};
  f.read(mark, 4);
  return f.gcount() == 4 && std::string(mark, 4) == "OggS";
}

// A person's own recording of a voice line: <data folder>/voice/<stem>.ogg or .wav. It is
// decoded once to be sure it plays; a damaged one is logged and the made line is kept.
std::string Recorded(const std::string& stem) {
  // The verdict is kept for the whole run, so a file replaced after its first check is not tested
  // again.
  static std::map<std::string, bool> checked;  // by file path: plays or not
  const std::string folder = Paths::DataFolder();
  if (folder.empty()) return "";
  // A damaged .ogg does not end the search: a playable .wav with the same stem is still taken.
  for (const char* e : {".ogg", ".wav"}) {
    std::string path = folder + "/voice/" + stem + e;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    auto it = checked.find(path);
    if (it == checked.end()) {
      DecodedAudio d;
      std::string error;
      bool ok;
      if (IsOgg(path)) {
        ok = DecodeOggFile(path, d, error);
      } else {
        std::string bytes;
        ok = Paths::ReadFile(path, bytes) && DecodeWav(bytes, d, error);
        if (!ok && error.empty()) error = "cannot read the file";
      }
      // A file can decode without error and still hold no samples; it must count as damaged or the
      // line would play as silence.
      if (ok && d.samples.empty()) {
        ok = false;
        error = "no sound in it";
      }
      if (ok)
        Log::Info("Recorded line " + path);
      else
        Log::Error("Recorded line " + path + " cannot be played (" + error +
                   "); the made line plays instead");
      it = checked.emplace(path, ok).first;
    }
    if (it->second) return path;
  }
  return "";
}

// Keeps names inside the asset folders: absolute paths and control characters are refused, and so
// is ".." anywhere, even in "a..b". The cast to unsigned matters where char is signed, since UTF-8
// bytes would otherwise be negative and fail the test.
bool SafeName(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  for (char ch : name)
    if (static_cast<unsigned char>(ch) < 0x20) return false;
  return name.find("..") == std::string::npos;
}
}  // namespace

// The frame count is taken before the samples are moved away, which relies on frames_ being
// declared before samples_. Six samples in 2 channels make 3 frames.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      probed_(true),
      decoded_(true),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

AudioClip::~AudioClip() = default;

size_t AudioClip::DecodeCount() { return g_decodes.load(); }

bool AudioClip::probeLocked(std::string& error) const {
  if (probed_) return !failed_;
  // Set before reading, so a file that fails is not probed again on every query.
  probed_ = true;
  AudioInfo info;
  bool ok = false;
  if (IsOgg(path_)) {
    ogg_ = true;
    ok = ProbeOggFile(path_, info, error);
  } else {
    std::string bytes;
    if (!Paths::ReadFile(path_, bytes))
      error = "cannot read the file";
    else
      ok = ProbeWav(bytes, info, error);
  }
  if (!ok) return false;
  sampleRate_ = info.sampleRate;
  channels_ = info.channels;
  frames_ = info.frames;
  return true;
}

void AudioClip::probe() const {
  std::lock_guard lock(mutex_);
  if (probed_) return;
  std::string error;
  if (!probeLocked(error)) {
    failed_ = true;
    Log::Error("Cannot decode audio file " + path_ + ": " + error);
  }
}

// Takes the mutex itself, so it must not be called while the clip's lock is held.
void AudioClip::reportFailure(const std::string& error) const {
  std::lock_guard lock(mutex_);
  if (failed_) return;
  failed_ = true;
  Log::Error("Cannot decode audio file " + path_ + ": " + error);
}

int AudioClip::frequency() const {
  probe();
  return sampleRate_;
}
int AudioClip::channels() const {
  probe();
  return channels_;
}
size_t AudioClip::frames() const {
  probe();
  return frames_;
}
float AudioClip::length() const {
  probe();
  // An unreadable file leaves the rate at 0, which would otherwise be a division by zero. 44100
  // frames at 22050 Hz give 2 seconds.
  return sampleRate_ ? static_cast<float>(frames_) / static_cast<float>(sampleRate_) : 0;
}

bool AudioClip::streamed() const {
  probe();
  // Compares frames with rate times seconds: at 44100 Hz an Ogg clip streams from 441000 frames
  // up.
  return ogg_ && !failed_ && sampleRate_ > 0 &&
         static_cast<float>(frames_) >= kStreamSeconds * static_cast<float>(sampleRate_);
}

// Expects the mutex held and the probe done, since ogg_ picks the decoder.
bool AudioClip::decodeLocked(std::vector<int16_t>& out) const {
  if (path_.empty()) {
    out = samples_;
    return true;
  }
  ++g_decodes;
  DecodedAudio d;
  std::string error;
  bool ok = false;
  if (ogg_) {
    ok = DecodeOggFile(path_, d, error);
  } else {
    std::string bytes;
    if (!Paths::ReadFile(path_, bytes))
      error = "cannot read the file";
    else
      ok = DecodeWav(bytes, d, error);
  }
  if (!ok) {
    if (!failed_) Log::Error("Cannot decode audio file " + path_ + ": " + error);
    failed_ = true;
    out.clear();
    return false;
  }
  out = std::move(d.samples);
  return true;
}

const std::vector<int16_t>& AudioClip::samples() const {
  // The probe locks the same non-recursive mutex, so it has to finish before the lock below is
  // taken.
  probe();
  std::lock_guard lock(mutex_);
  if (!decoded_ && !failed_) {
    decodeLocked(samples_);
    decoded_ = true;
  }
  // The reference stays good after the lock is released, because samples_ is not written again
  // once decoded_ or failed_ is set.
  return samples_;
}

std::vector<int16_t> AudioClip::decodeAll() const {
  probe();
  std::lock_guard lock(mutex_);
  std::vector<int16_t> out;
  if (decoded_)
    out = samples_;
  else if (!failed_)
    decodeLocked(out);
  return out;
}

std::unique_ptr<OggReader> AudioClip::openReader() const {
  probe();
  if (path_.empty() || !ogg_) return nullptr;
  auto r = std::make_unique<OggReader>();
  std::string error;
  ++g_decodes;
  if (!r->open(path_, error)) {
    reportFailure(error);
    return nullptr;
  }
  return r;
}

AudioClipRef AudioClip::LoadFile(const std::string& path, std::string name) {
  if (name.empty()) name = std::filesystem::path(path).stem().string();
  if (!std::filesystem::is_regular_file(path)) {
    Log::Error("Cannot read audio file " + path);
    return nullptr;
  }
  auto clip = std::make_shared<const AudioClip>(std::move(name), path);
  clip->probe();
  // Read without the lock, as no one else holds this new clip yet. It is not put in the cache
  // either.
  if (clip->failed_) return nullptr;
  return clip;
}

std::string AudioClip::Locate(const std::string& name) {
  if (!SafeName(name)) return "";
  std::string ext = std::filesystem::path(name).extension().string();
  if (ext == ".ogg" || ext == ".wav") return Paths::FindAsset(name);
  // Tries sounds/ before voice/, and .ogg before .wav in each. A person's recording is considered
  // only once a voice/ asset of that name is found, and a name given with its extension never
  // reaches this loop.
  for (const char* folder : {"sounds/", "voice/"})
    for (const char* e : {".ogg", ".wav"}) {
      std::string p = Paths::FindAsset(folder + name + e);
      if (p.empty()) continue;
      if (std::string(folder) == "voice/")
        if (std::string own = Recorded(name); !own.empty()) return own;
      return p;
    }
  return "";
}

AudioClipRef AudioClip::Find(const std::string& name) {
  std::string path = Locate(name);
  if (path.empty()) {
    Log::Error("Audio clip \"" + name + "\" not found");
    return nullptr;
  }
  // Keyed by path, so two names that lead to one file share a clip, which keeps the name it was
  // first found under.
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string stem =
      std::filesystem::path(name).extension().empty() ? name : std::filesystem::path(name).stem().string();
  auto clip = std::make_shared<const AudioClip>(stem, path);
  cache[path] = clip;
  return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

void FieldTraits<AudioClipRef>::read(const json& j, AudioClipRef& v, ReadContext& c) {
  v = nullptr;
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return;
  if (!j.is_string()) c.fail(std::string("expected a clip name, got ") + JsonTypeName(j));
  // A missing sound is logged and play goes on without it, as at run time.
  std::string name = j.get<std::string>();
  // Checked ahead of Find so that the error can say where in the scene the name stands.
  if (AudioClip::Locate(name).empty()) {
    Log::Error(c.where() + ": audio clip \"" + name + "\" not found");
    return;
  }
  v = AudioClip::Find(name);
}

}  // namespace eng
