#pragma once
// TFYBasicBitmap: a device-independent bitmap of 24 or 32 bits per pixel,
// stored top-down in memory the caller can reach directly (DataPtr), with a
// canvas drawing on the same pixels. A 24-bit row is 3 × width bytes
// rounded up to a multiple of 4, a 32-bit row 4 × width bytes; a pixel is
// blue, green, red (and a fourth byte) in that order.
//
// Nothing is allocated before the first non-empty size; the "context" (the
// canvas bound to the pixels) lives from then on, and every change of size
// or format makes a new section that keeps the overlapping top-left part.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/classes/stream.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/pixel_section.h"

// The 40-byte header a section is described by, in the order and widths it
// is stored in a BMP file.
struct TFYBitmapInfoHeader {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0; // negative: rows top-down
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 24;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};

class TFYBasicBitmap {
public:
    TFYBasicBitmap();
    TFYBasicBitmap(int AWidth, int AHeight);
    // 32 bits per pixel, every pixel the 32-bit value AColor | (AAlpha << 24).
    static std::unique_ptr<TFYBasicBitmap> CreateSizeColorAlpha(int AWidth, int AHeight, platform::TColor AColor,
                                                                std::uint8_t AAlpha);
    // A copy of ABitmap's pixels in ABitmap's own pixel format.
    static std::unique_ptr<TFYBasicBitmap> CreateCopy(const TFYBasicBitmap& ABitmap);
    // A 24-bit copy of a class-library bitmap.
    static std::unique_ptr<TFYBasicBitmap> CreateFromBitmap(const platform::TBitmap& ABitmap);
    ~TFYBasicBitmap();
    TFYBasicBitmap(const TFYBasicBitmap&) = delete;
    TFYBasicBitmap& operator=(const TFYBasicBitmap&) = delete;

    platform::TCanvas* Canvas() { return FSection.Canvas(); }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetWidth(int Value);
    void SetHeight(int Value);
    void Resize(int AWidth, int AHeight);
    void SetSize(int AWidth, int AHeight) { Resize(AWidth, AHeight); }
    platform::TPixelFormat PixelFormat() const { return FPixelFormat; }
    // Anything but pf32bit is taken as pf24bit.
    void SetPixelFormat(platform::TPixelFormat Value);

    std::uint8_t* DataPtr() const { return FDataPtr; }
    // Bytes per row of the current format and width.
    int RowLength() const;
    const TFYBitmapInfoHeader& BitmapInfo() const { return FBitmapInfo; }
    bool HasContext() const { return FDC; }

    // Row by row from or to memory whose rows lie AScanlineStep bytes apart;
    // each row copies this bitmap's pixel bytes (3 or 4 × width).
    void FromBuffer(const std::uint8_t* APtr, std::ptrdiff_t AScanlineStep);
    void ToBuffer(std::uint8_t* APtr, std::ptrdiff_t AScanlineStep) const;
    // Gives ABitmap this bitmap's size and pixels.
    void ToBitmap(platform::TBitmap& ABitmap) const;

    // A BMP file: 14-byte file header, the 40-byte info header, the rows.
    void SaveToStream(platform::TStream& Stream) const;
    void SaveToFile(const std::string& FileName) const;

private:
    void Recreate();
    int PixelBytes() const { return FPixelFormat == platform::pf32bit ? 4 : 3; }

    bool FDC = false;
    std::unique_ptr<std::uint8_t[]> FBitmap;
    int FWidth = 0;
    int FHeight = 0;
    std::uint8_t* FDataPtr = nullptr;
    TFYBitmapInfoHeader FBitmapInfo;
    platform::TPixelFormat FPixelFormat = platform::pf24bit;
    // The canvas on FBitmap's rows (none before the first section).
    platform::TPixelSection FSection;
};
