/*
 * Packs a text into three binary records and unpacks it again, refusing bytes that do not fit the
 * layout. The two directions mirror each other field by field, so a change to one needs the same
 * change in the other. A failed decode sets the error and leaves the caller's text as it was.
 */
#include "ads/cross_promo/common_link_file.h"

#include <cstdint>

namespace {

// Shifting an unsigned value gives low byte first on any machine: 1 becomes 01 00 00 00, and -1
// becomes four ff bytes.
void Put32(std::string& s, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

bool Get32(const std::string& s, size_t& at, int32_t& v) {
  if (at + 4 > s.size()) return false;
  uint32_t u = 0;
  // Without the unsigned char cast, a byte of 0x80 or more could sign-extend and spoil the higher
  // bits.
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  at += 4;
  v = static_cast<int32_t>(u);
  return true;
}

constexpr char kHeader = 0x00, kString = 0x06, kEnd = 0x0B;

}  // namespace

std::string EncodeCommonLink(const std::string& text) {
  std::string out;
  out.push_back(kHeader);
  Put32(out, 1);   // root object id
  Put32(out, -1);  // header id
  Put32(out, 1);   // major version
  Put32(out, 0);   // minor version
  out.push_back(kString);
  Put32(out, 1);  // object id
  // Length prefix: 7 bits a byte, low bits first, high bit set while more follow.
  auto n = static_cast<uint32_t>(text.size());
  // A do loop, so an empty text still writes its one length byte. A length of 300 gives 0xAC, then
  // 0x02.
  do {
    auto b = static_cast<unsigned char>(n & 0x7f);
    n >>= 7;
    if (n) b |= 0x80;
    out.push_back(static_cast<char>(b));
  } while (n);
  out += text;
  out.push_back(kEnd);
  return out;
}

bool DecodeCommonLink(const std::string& bytes, std::string& text, std::string& error) {
  size_t at = 0;
  int32_t root = 0, header = 0, major = 0, minor = 0, id = 0;
  if (bytes.empty() || bytes[0] != kHeader) return error = "no header record", false;
  at = 1;
  if (!Get32(bytes, at, root) || !Get32(bytes, at, header) || !Get32(bytes, at, major) ||
      !Get32(bytes, at, minor))
    return error = "header record cut short", false;
  if (root != 1 || major != 1 || minor != 0) return error = "unexpected header values", false;
  if (at >= bytes.size() || bytes[at] != kString) return error = "no string record", false;
  ++at;
  if (!Get32(bytes, at, id) || id != 1) return error = "string record without object id 1", false;
  uint64_t len = 0;
  for (int shift = 0;; shift += 7) {
    // Stops after five length bytes; the 64-bit len has room for all their bits.
    if (at >= bytes.size() || shift > 28) return error = "bad string length", false;
    auto b = static_cast<unsigned char>(bytes[at++]);
    len |= static_cast<uint64_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) break;
  }
  // Compares with the bytes left, which cannot wrap because at is no larger than the size here.
  if (len > bytes.size() - at) return error = "string cut short", false;
  std::string s = bytes.substr(at, static_cast<size_t>(len));
  at += static_cast<size_t>(len);
  // The end record must be the last byte, so trailing data fails too.
  if (at + 1 != bytes.size() || bytes[at] != kEnd) return error = "no message end record", false;
  text = std::move(s);
  return true;
}
