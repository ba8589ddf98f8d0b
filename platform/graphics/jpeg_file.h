#pragma once
// Writing a picture as a JPEG file through libjpeg: 24-bit RGB, the
// library's defaults with the given quality, baseline, colour (JFIF).

#include <string>

#include "platform/graphics/bitmap.h"

namespace platform {

// Throws EFCreateError / EWriteError of the class library when the file
// cannot be made or written; a file left half written is removed.
void SaveJpegFile(const TBitmap& Picture, const std::string& FileName, int Quality = 90);

} // namespace platform
