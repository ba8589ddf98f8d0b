#pragma once
// TPixelSection: a picture over pixel rows its owner keeps, with a canvas
// drawing straight on them (what a device-independent bitmap's section is
// to GDI). Rows are top-down; a 24-bit pixel is blue, green, red, a 32-bit
// pixel blue, green, red and a fourth byte the canvas leaves alone. The
// section never allocates, copies or frees the rows: the owner keeps them
// alive, and binds them again when it moves them.

#include <cstdint>

#include <QImage>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace platform {

// Not copyable (its canvas is not).
class TPixelSection {
public:
    // Width × Height pixels in rows RowBytes apart from Data; pf32bit gives
    // four bytes a pixel, anything else three. A null Data unbinds.
    void Bind(std::uint8_t* Data, int Width, int Height, int RowBytes, TPixelFormat Format);
    TCanvas* Canvas() { return &FCanvas; }
    const TCanvas* Canvas() const { return &FCanvas; }

private:
    QImage FImage;
    TCanvas FCanvas;
};

} // namespace platform
