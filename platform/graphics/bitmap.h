#pragma once
// TBitmap: the class library's bitmap: a picture of Width × Height pixels
// with a canvas on it. pf24bit keeps three bytes per pixel (blue, green,
// red), pf32bit and pfDevice four; other formats are kept as pf24bit.
// Resizing keeps the overlapping top-left part; new pixels are black.

#include <cstddef>
#include <cstdint>

#include <QImage>

#include "platform/graphics/canvas.h"

namespace platform {

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

class TBitmap {
public:
    TBitmap();
    TBitmap(int AWidth, int AHeight, TPixelFormat AFormat = pfDevice);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    void SetWidth(int Value) { SetSize(Value, Height()); }
    void SetHeight(int Value) { SetSize(Width(), Value); }
    void SetSize(int AWidth, int AHeight);
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat Value);
    bool Empty() const { return FImage.isNull(); }

    TCanvas* Canvas() { return &FCanvas; }
    std::uint8_t* ScanLine(int Row) { return FImage.scanLine(Row); }
    const QImage& Image() const { return FImage; }
    // Copies the pixels as 24-bit rows (blue, green, red), row y to
    // Dest + y × Step; 3 × Width bytes a row.
    void ReadRows24(std::uint8_t* Dest, std::ptrdiff_t Step) const;

private:
    void Rebuild(int AWidth, int AHeight, QImage::Format AFormat);
    QImage FImage;
    TPixelFormat FPixelFormat = pfDevice;
    TCanvas FCanvas;
};

} // namespace platform
