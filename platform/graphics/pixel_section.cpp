/*
 * Points a canvas at pixel rows supplied by the caller.
 */
#include "platform/graphics/pixel_section.h"

namespace platform {

void TPixelSection::Bind(std::uint8_t* Data, int Width, int Height, int RowBytes, TPixelFormat Format)
{
    // Detached first, so the canvas holds no image while FImage is replaced.
    FCanvas.SetImage(nullptr);
    FImage = QImage();
    if (!Data) return;
    FImage = QImage(Data, Width, Height, RowBytes, Format == pf32bit ? QImage::Format_RGB32 : QImage::Format_BGR888);
    FCanvas.SetImage(&FImage);
}

} // namespace platform
