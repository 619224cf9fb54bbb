/*
 * Turns WAV bytes and Ogg Vorbis files into interleaved 16-bit samples, or reports their rate,
 * channels and length. Both WAV entry points go through one chunk walk that rejects unsupported
 * layouts, so the sample arithmetic after it can divide without checks. Ogg goes through
 * OggReader: open must succeed before read yields anything, and read and rewind move the one
 * position held in the file. The whole-file Ogg decode is a loop over that same reader.
 */
#include "engine/audio/audio_decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {
// Joins the bytes lowest first, so the host's byte order does not matter: 44 AC 00 00 (hex) gives
// 44100. The uint8_t casts stop a byte above 127 from sign-extending. The caller must know that at
// + 3 is inside b.
uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
// Clamping before the scaling keeps the result within int16_t: 1.0 gives 32767 and -3.0 gives
// -32767.
int16_t FromFloat(float f) {
  if (!(f == f)) f = 0;  // NaN
  f = std::fmax(-1.0f, std::fmin(1.0f, f));
  return static_cast<int16_t>(std::lrint(f * 32767.0f));
}
}  // namespace

namespace {
// Where a WAV file's samples are and how they are stored.
struct WavLayout {
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  size_t body = 0, size = 0;  // the data chunk
};

// Walks the chunks until data turns up, skipping ids it does not know. The checks made there let
// callers divide by bits / 8 and channels without meeting a zero.
bool ReadWavLayout(const std::string& b, WavLayout& w, std::string& error) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return error = "not a RIFF WAVE file", false;
  bool haveFmt = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string id = b.substr(at, 4);
    size_t size = U32(b, at + 4);
    size_t body = at + 8;
    if (size > b.size() - body) size = b.size() - body;  // a truncated last chunk: take what is there
    if (id == "fmt ") {
      if (size < 16) return error = "fmt chunk too short", false;
      w.format = U16(b, body);
      w.channels = U16(b, body + 2);
      w.rate = U32(b, body + 4);
      w.bits = U16(b, body + 14);
      if (w.format == 0xFFFE && size >= 26) w.format = U16(b, body + 24);  // extensible: the sub-format
      haveFmt = true;
    } else if (id == "data") {
      if (!haveFmt) return error = "data before fmt chunk", false;
      if (w.channels < 1 || w.channels > 2)
        return error = "unsupported channel count " + std::to_string(w.channels), false;
      if (w.rate < 1000 || w.rate > 384000)
        return error = "unsupported sample rate " + std::to_string(w.rate), false;
      bool pcm = w.format == 1 && (w.bits == 8 || w.bits == 16 || w.bits == 24 || w.bits == 32);
      bool flt = w.format == 3 && w.bits == 32;
      if (!pcm && !flt)
        return error = "unsupported sample format " + std::to_string(w.format) + "/" +
                       std::to_string(w.bits) + " bit",
               false;
      w.body = body;
      w.size = size;
      return true;
    }
    // An odd size has a pad byte after it: a 5-byte chunk with its body at 20 puts the next header
    // at 26.
    at = body + size + (size & 1);  // chunks are word aligned
  }
  return error = haveFmt ? "no data chunk" : "no fmt chunk", false;
}

// Drops a partial sample, then a partial frame: 11 bytes of 16-bit stereo hold 5 whole samples, of
// which 4 are kept.
size_t WavSamples(const WavLayout& w) {
  size_t count = w.size / static_cast<size_t>(w.bits / 8);
  return count - count % static_cast<size_t>(w.channels);
}
}  // namespace

bool ProbeWav(const std::string& b, AudioInfo& out, std::string& error) {
  WavLayout w;
  if (!ReadWavLayout(b, w, error)) return false;
  out.sampleRate = static_cast<int>(w.rate);
  out.channels = w.channels;
  out.frames = WavSamples(w) / static_cast<size_t>(w.channels);
  return true;
}

bool DecodeWav(const std::string& b, DecodedAudio& out, std::string& error) {
  WavLayout w;
  if (!ReadWavLayout(b, w, error)) return false;
  bool flt = w.format == 3;
  size_t bytesPer = static_cast<size_t>(w.bits / 8);
  size_t count = WavSamples(w);
  out.sampleRate = static_cast<int>(w.rate);
  out.channels = w.channels;
  out.samples.resize(count);
  for (size_t i = 0; i < count; ++i) {
    size_t p = w.body + i * bytesPer;
    int16_t s = 0;
    if (flt) {
      uint32_t raw = U32(b, p);
      float f;
      std::memcpy(&f, &raw, sizeof f);
      s = FromFloat(f);
    } else if (w.bits == 8) {
      // 8-bit WAV samples are unsigned around 128, so 128 becomes 0 and 255 becomes 32512.
      s = static_cast<int16_t>((static_cast<uint8_t>(b[p]) - 128) << 8);
    } else {
      // The top 16 bits of a little-endian sample.
      s = static_cast<int16_t>(U16(b, p + bytesPer - 2));
    }
    out.samples[i] = s;
  }
  return true;
}

struct OggReader::File {
  OggVorbis_File vf;
};

OggReader::OggReader() = default;

OggReader::~OggReader() {
  if (file_) ov_clear(&file_->vf);
}

bool OggReader::open(const std::string& path, std::string& error) {
  // file_ is set last, once the checks have passed, so the destructor calls ov_clear just for a
  // stream that really opened.
  auto f = std::make_unique<File>();
  int rc = ov_fopen(path.c_str(), &f->vf);
  if (rc != 0) return error = "not an Ogg Vorbis stream (code " + std::to_string(rc) + ")", false;
  vorbis_info* info = ov_info(&f->vf, -1);
  if (!info || info->channels < 1 || info->channels > 2) {
    ov_clear(&f->vf);
    return error = "unsupported channel count", false;
  }
  info_.sampleRate = static_cast<int>(info->rate);
  info_.channels = info->channels;
  ogg_int64_t total = ov_pcm_total(&f->vf, -1);
  // ov_pcm_total gives a negative code when the length is unknown; that counts as 0 frames.
  info_.frames = total > 0 ? static_cast<size_t>(total) : 0;
  file_ = std::move(f);
  return true;
}

// One ov_read call may return less than asked, so this loops until the request is full or the file
// ends. Damaged data returns -1 even if earlier passes had filled part of out.
long OggReader::read(int16_t* out, size_t frames, std::string& error) {
  if (!file_) return 0;
  size_t channels = static_cast<size_t>(info_.channels);
  size_t want = frames * channels * sizeof(int16_t);
  size_t got = 0;
  char* dst = reinterpret_cast<char*>(out);
  int section = 0;
  while (got < want) {
    // ov_read hands out whole sample frames, so `got` stays on a frame boundary.
    long n =
        ov_read(&file_->vf, dst + got, static_cast<int>(std::min<size_t>(want - got, 65536)), /*bigendian=*/0,
                /*word=*/2, /*signed=*/1, &section);
    if (n == 0) break;
    if (n == OV_HOLE) continue;  // a gap in the stream: keep what follows
    if (n < 0) return error = "damaged Ogg Vorbis data (code " + std::to_string(n) + ")", -1;
    got += static_cast<size_t>(n);
  }
  return static_cast<long>(got / (channels * sizeof(int16_t)));
}

bool OggReader::rewind() { return file_ && ov_pcm_seek(&file_->vf, 0) == 0; }

bool ProbeOggFile(const std::string& path, AudioInfo& out, std::string& error) {
  OggReader r;
  if (!r.open(path, error)) return false;
  out = r.info();
  return true;
}

bool DecodeOggFile(const std::string& path, DecodedAudio& out, std::string& error) {
  OggReader r;
  if (!r.open(path, error)) return false;
  out.sampleRate = r.info().sampleRate;
  out.channels = r.info().channels;
  out.samples.clear();
  size_t channels = static_cast<size_t>(out.channels);
  out.samples.reserve(r.info().frames * channels);
  constexpr size_t kPiece = 4096;
  for (;;) {
    size_t old = out.samples.size();
    // Grows by a full piece, then cuts back to what was read, so the length from info() is just a
    // hint for reserve. The last pass reads 0 frames and removes its whole piece.
    out.samples.resize(old + kPiece * channels);
    long n = r.read(out.samples.data() + old, kPiece, error);
    if (n < 0) return false;
    out.samples.resize(old + static_cast<size_t>(n) * channels);
    if (n == 0) break;
  }
  return true;
}

}  // namespace eng
