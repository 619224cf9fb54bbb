#pragma once
// Re-encodes a downloaded picture (any format the image loader reads) as a PNG file, written
// through a temporary file and a rename so a crash never leaves half a picture.
#include <string>

bool WritePictureAsPng(const std::string& bytes, const std::string& path, std::string& error);
