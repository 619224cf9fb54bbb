#pragma once
// Pictures from outside (the cross-promotion server, its cache on the device) are looked at
// before anything decodes them: only PNG, JPEG and SVG are read, and their declared pixel
// size must fit the largest screen the game draws them on. A 16,000 x 16,000 PNG of a few
// hundred kilobytes would otherwise take gigabytes and seconds to decode.
#include <string>
#include <string_view>

enum class PictureFormat { Png, Jpeg, Svg };

struct PictureHeader {
  PictureFormat format = PictureFormat::Png;
  int width = 0, height = 0;
};

// Interstitials fill the screen; no screen we draw on is larger than this on either side.
constexpr int kMaxOutsidePictureSide = 4096;

// The format and declared size, read from the header without decoding; false with a reason
// when the bytes are no PNG, JPEG or SVG, declare no size, or declare one past the limit.
bool CheckOutsidePicture(std::string_view bytes, PictureHeader& header, std::string& error);
