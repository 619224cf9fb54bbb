/*
 * Decides from the leading bytes whether a download is a PNG, JPEG or SVG picture and reads the
 * size it declares, without decoding it. CheckOutsidePicture picks the format and calls that
 * format's size reader, then applies the same limits to all three. The readers report sizes as
 * doubles because an SVG length may be a fraction; whole pixels come only at the end. A refusal
 * returns false with the reason in the error text.
 */
#include "ads/cross_promo/picture_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Most significant byte first. The cast to uint8_t comes before widening because char may be
// signed, and a byte of 0x80 or more would then fill the upper bits. There is no range check, so
// callers test the size first. Bytes 00 00 01 00 give 256.
uint32_t Big32(std::string_view b, size_t at) {
  return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
         (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}
uint32_t Big16(std::string_view b, size_t at) {
  return (uint32_t(uint8_t(b[at])) << 8) | uint32_t(uint8_t(b[at + 1]));
}

// 33 bytes are the signature (8), the chunk's length and type (4 + 4), its data (13) and its
// checksum (4), so the reads at 16 and 20 stay inside. The checksum is not compared here.
bool PngSize(std::string_view b, double& w, double& h) {
  // Signature, then the IHDR chunk, which must come first: length 13, type, width, height.
  if (b.size() < 33 || Big32(b, 8) != 13 || b.substr(12, 4) != "IHDR") return false;
  w = Big32(b, 16);
  h = Big32(b, 20);
  return true;
}

// Steps from segment to segment until a frame header gives the size. A segment's length counts its
// own two bytes but not the marker: one at 2 with length 16 leads to 2 + 2 + 16 = 20.
bool JpegSize(std::string_view b, double& w, double& h) {
  size_t at = 2;  // after the start-of-image marker
  while (at + 4 <= b.size()) {
    if (uint8_t(b[at]) != 0xFF) return false;
    uint8_t marker = uint8_t(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    uint32_t length = Big16(b, at + 2);
    // The length includes its own two bytes, so a smaller value is malformed.
    if (length < 2) return false;
    // C4, C8 and CC lie within the range of frame markers but do not start a frame.
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > b.size()) return false;
      // After marker, length and one byte of sample precision, JPEG stores the height before the
      // width.
      h = Big16(b, at + 5);
      w = Big16(b, at + 7);
      return true;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame header
    at += 2 + length;
  }
  return false;
}

// The value of attribute `name` in an element's text, or "" (also when it is absent).
std::string Attribute(std::string_view tag, std::string_view name) {
  // A hit counts only with white space before it and an equals sign after it, so a search for
  // width passes over stroke-width.
  for (size_t at = 0; (at = tag.find(name, at)) != std::string_view::npos; at += name.size()) {
    bool starts =
        at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
    size_t p = at + name.size();
    while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\n' || tag[p] == '\t' || tag[p] == '\r')) ++p;
    if (!starts || p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\n' || tag[p] == '\t' || tag[p] == '\r')) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return "";
    size_t end = tag.find(tag[p], p + 1);
    if (end == std::string_view::npos) return "";
    return std::string(tag.substr(p + 1, end - p - 1));
  }
  return "";
}

// A length in pixels at 96 dots an inch, as the SVG reader takes it; -1 when it is not one.
double Length(const std::string& text) {
  if (text.empty()) return -1;
  char* end = nullptr;
  // Leaves end at the unit: "10mm" gives 10, then 10 * 96 / 25.4, about 37.8 pixels.
  double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(v)) return -1;
  std::string unit(end);
  while (!unit.empty() && (unit.back() == ' ')) unit.pop_back();
  if (unit.empty() || unit == "px") return v;
  if (unit == "pt") return v * 96 / 72;
  if (unit == "pc") return v * 16;
  if (unit == "in") return v * 96;
  if (unit == "cm") return v * 96 / 2.54;
  if (unit == "mm") return v * 96 / 25.4;
  return -1;  // percentages and font sizes depend on what surrounds it: no size of its own
}

bool SvgSize(std::string_view b, double& w, double& h) {
  // The first <svg element outside comments.
  size_t at = 0;
  for (;;) {
    at = b.find('<', at);
    if (at == std::string_view::npos) return false;
    if (b.substr(at, 4) == "<!--") {
      size_t end = b.find("-->", at + 4);
      if (end == std::string_view::npos) return false;
      at = end + 3;
      continue;
    }
    // The character after the name is checked too, so a longer element name that begins with svg
    // does not match.
    if (b.substr(at, 4) == "<svg" && at + 4 < b.size() &&
        (b[at + 4] == ' ' || b[at + 4] == '\n' || b[at + 4] == '\t' || b[at + 4] == '\r' || b[at + 4] == '>'))
      break;
    ++at;
  }
  size_t end = b.find('>', at);
  if (end == std::string_view::npos) return false;
  std::string_view tag = b.substr(at, end - at);
  w = Length(Attribute(tag, "width"));
  h = Length(Attribute(tag, "height"));
  // Both must be usable. A width of "100%" gives -1, and then both sides come from the viewBox,
  // even if the height was good.
  if (w > 0 && h > 0) return true;
  std::string box = Attribute(tag, "viewBox");
  double v[4] = {0, 0, 0, 0};
  const char* p = box.c_str();
  // Four numbers, of which the last two are the size: "0 0 24 12" gives 24 by 12. An absent
  // attribute fails at the first number, as strtod then consumes nothing.
  for (double& x : v) {
    while (*p == ',' || *p == ' ') ++p;
    char* next = nullptr;
    x = std::strtod(p, &next);
    if (next == p) return false;
    p = next;
  }
  w = v[2];
  h = v[3];
  return std::isfinite(w) && std::isfinite(h);
}

// A UTF-8 byte order mark is not white space, so the search for the first character starts again
// after it.
bool LooksLikeSvg(std::string_view b) {
  size_t at = b.find_first_not_of(" \t\r\n");
  if (b.substr(0, 3) == "\xEF\xBB\xBF") at = b.find_first_not_of(" \t\r\n", 3);
  return at != std::string_view::npos && b[at] == '<' && b.find("<svg") != std::string_view::npos;
}

// A download cut short ends inside the drawing; the SVG reader leaks memory on a root
// element that never closes, so only whole documents are read.
bool SvgClosed(std::string_view b) {
  // Finds the last character that is not white space; under 5, the start of a six-character
  // closing tag would fall before the text.
  size_t end = b.find_last_not_of(" \t\r\n");
  if (end == std::string_view::npos || end < 5 || b.substr(end - 5, 6) != "</svg>") return false;
  // The last comment must end before the closing tag, or that tag is itself inside the comment.
  size_t comment = b.rfind("<!--", end);
  return comment == std::string_view::npos || b.find("-->", comment) < end - 5;
}

}  // namespace

// Width and height are filled in only on success; the format may already be set when a later check
// refuses the picture.
bool CheckOutsidePicture(std::string_view bytes, PictureHeader& header, std::string& error) {
  double w = 0, h = 0;
  bool sized = false;
  if (bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n") {
    header.format = PictureFormat::Png;
    sized = PngSize(bytes, w, h);
  } else if (bytes.size() > 3 && bytes.substr(0, 3) == "\xFF\xD8\xFF") {
    header.format = PictureFormat::Jpeg;
    sized = JpegSize(bytes, w, h);
  } else if (LooksLikeSvg(bytes)) {
    header.format = PictureFormat::Svg;
    if (!SvgClosed(bytes)) {
      error = "the SVG picture is cut short";
      return false;
    }
    sized = SvgSize(bytes, w, h);
  } else {
    error = "not a PNG, JPEG or SVG picture";
    return false;
  }
  if (!sized) {
    error = "the picture declares no size";
    return false;
  }
  // Written as a negation so that a value that is not a number is refused too.
  if (!(w >= 1 && h >= 1)) {
    error = "the picture is empty";
    return false;
  }
  if (w > kMaxOutsidePictureSide || h > kMaxOutsidePictureSide) {
    // Capped at 1e15 for the message, because casting a double too big for long long is undefined.
    error = "the picture is " + std::to_string(static_cast<long long>(std::min(w, 1e15))) + "x" +
            std::to_string(static_cast<long long>(std::min(h, 1e15))) + " pixels, more than " +
            std::to_string(kMaxOutsidePictureSide) + " on a side";
    return false;
  }
  // Rounded up so that a fraction of a pixel still has room: 37.8 becomes 38.
  header.width = static_cast<int>(std::ceil(w));
  header.height = static_cast<int>(std::ceil(h));
  return true;
}
