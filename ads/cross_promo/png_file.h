#pragma once
// Downloaded pictures are kept as PNG files. Everything here may run on a worker thread: it
// decodes and encodes without logging or touching the game.
#include <string>

// Readies the decoders once, on the main thread, before any worker uses them.
void PrepareDecoders();
// Decodes a picture from outside (checked first: CheckOutsidePicture) and encodes it as PNG.
bool DecodeToPng(const std::string& bytes, std::string& png, std::string& error);
// DecodeToPng, then the PNG written with Paths::WriteFileAtomic.
bool WritePictureAsPng(const std::string& bytes, const std::string& path, std::string& error);
// A cached file is good when it is a PNG within the limits that decodes in full; anything else
// (cut short by a full disk, damaged) counts as missing.
bool CachedPngIsGood(const std::string& bytes, std::string& error);
