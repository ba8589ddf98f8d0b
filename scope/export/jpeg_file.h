#pragma once
// Writing a picture as a JPEG file through libjpeg: 24-bit RGB, the
// library's defaults with quality 90, baseline, colour (JFIF).

#include <string>

#include <QImage>

// Throws EFCreateError / EWriteError of the class library when the file
// cannot be made or written.
void NZSaveJpegFile(const QImage& AImage, const std::string& AFileName, int AQuality = 90);
