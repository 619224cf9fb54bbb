#include "engine/audio/audio_decode.h"

#include <cmath>
#include <cstring>

#include <vorbis/vorbisfile.h>

namespace eng {

namespace {
uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
int16_t FromFloat(float f) {
  if (!(f == f)) f = 0;  // NaN
  f = std::fmax(-1.0f, std::fmin(1.0f, f));
  return static_cast<int16_t>(std::lrint(f * 32767.0f));
}
}  // namespace

bool DecodeWav(const std::string& b, DecodedAudio& out, std::string& error) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return error = "not a RIFF WAVE file", false;
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool haveFmt = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string id = b.substr(at, 4);
    size_t size = U32(b, at + 4);
    size_t body = at + 8;
    if (size > b.size() - body) size = b.size() - body;  // a truncated last chunk: take what is there
    if (id == "fmt ") {
      if (size < 16) return error = "fmt chunk too short", false;
      format = U16(b, body);
      channels = U16(b, body + 2);
      rate = U32(b, body + 4);
      bits = U16(b, body + 14);
      if (format == 0xFFFE && size >= 26) format = U16(b, body + 24);  // extensible: the sub-format
      haveFmt = true;
    } else if (id == "data") {
      if (!haveFmt) return error = "data before fmt chunk", false;
      if (channels < 1 || channels > 2) return error = "unsupported channel count " + std::to_string(channels), false;
      if (rate < 1000 || rate > 384000) return error = "unsupported sample rate " + std::to_string(rate), false;
      bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      bool flt = format == 3 && bits == 32;
      if (!pcm && !flt)
        return error = "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits) + " bit", false;
      size_t bytesPer = static_cast<size_t>(bits / 8);
      size_t count = size / bytesPer;
      count -= count % static_cast<size_t>(channels);
      out.sampleRate = static_cast<int>(rate);
      out.channels = channels;
      out.samples.resize(count);
      for (size_t i = 0; i < count; ++i) {
        size_t p = body + i * bytesPer;
        int16_t s = 0;
        if (flt) {
          uint32_t raw = U32(b, p);
          float f;
          std::memcpy(&f, &raw, sizeof f);
          s = FromFloat(f);
        } else if (bits == 8) {
          s = static_cast<int16_t>((static_cast<uint8_t>(b[p]) - 128) << 8);
        } else {
          // The top 16 bits of a little-endian sample.
          s = static_cast<int16_t>(U16(b, p + bytesPer - 2));
        }
        out.samples[i] = s;
      }
      return true;
    }
    at = body + size + (size & 1);  // chunks are word aligned
  }
  return error = haveFmt ? "no data chunk" : "no fmt chunk", false;
}

bool DecodeOggFile(const std::string& path, DecodedAudio& out, std::string& error) {
  OggVorbis_File vf;
  int rc = ov_fopen(path.c_str(), &vf);
  if (rc != 0) return error = "not an Ogg Vorbis stream (code " + std::to_string(rc) + ")", false;
  vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->channels > 2) {
    ov_clear(&vf);
    return error = "unsupported channel count", false;
  }
  out.sampleRate = static_cast<int>(info->rate);
  out.channels = info->channels;
  out.samples.clear();
  ogg_int64_t total = ov_pcm_total(&vf, -1);
  if (total > 0) out.samples.reserve(static_cast<size_t>(total) * static_cast<size_t>(info->channels));
  char buf[8192];
  int section = 0;
  for (;;) {
    long n = ov_read(&vf, buf, sizeof buf, /*bigendian=*/0, /*word=*/2, /*signed=*/1, &section);
    if (n == 0) break;
    if (n == OV_HOLE) continue;  // a gap in the stream: keep what follows
    if (n < 0) {
      ov_clear(&vf);
      return error = "damaged Ogg Vorbis data (code " + std::to_string(n) + ")", false;
    }
    size_t old = out.samples.size();
    out.samples.resize(old + static_cast<size_t>(n) / 2);
    std::memcpy(out.samples.data() + old, buf, static_cast<size_t>(n) / 2 * 2);
  }
  ov_clear(&vf);
  out.samples.resize(out.samples.size() - out.samples.size() % static_cast<size_t>(out.channels));
  return true;
}

}  // namespace eng
