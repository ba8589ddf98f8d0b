/*
 * Holds an image as one block of top-down rows and converts it to and from raw buffers,
 * class-library bitmaps and BMP data. Changes of size and format both end in Recreate, which
 * builds a new section, copies the overlap and rebinds the canvas; the callers put the old size or
 * format back if it throws. Copying and saving work on the section as it stands, and a bitmap that
 * has none yet is skipped or saved as a bare file header.
 */
#include "scope/draw/basic_bitmap.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/classes/errors.h"

using namespace platform;

namespace {

// Rounds a 24-bit row up to a multiple of 4: width 5 gives 15 bytes, stored as 16. A 32-bit row
// needs no padding.
int RowLengthOf(TPixelFormat Format, int Width) { return Format == pf32bit ? 4 * Width : (3 * Width + 3) / 4 * 4; }

// Writes the lowest byte first whatever the machine's byte order, and moves the caller's p past
// the bytes written.
void PutLE(std::uint8_t*& p, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        *p++ = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

TFYBasicBitmap::TFYBasicBitmap() = default;

TFYBasicBitmap::TFYBasicBitmap(int AWidth, int AHeight) { Resize(AWidth, AHeight); }

TFYBasicBitmap::~TFYBasicBitmap() = default;

std::unique_ptr<TFYBasicBitmap> TFYBasicBitmap::CreateSizeColorAlpha(int AWidth, int AHeight, TColor AColor,
                                                                     std::uint8_t AAlpha)
{
    auto bitmap = std::make_unique<TFYBasicBitmap>();
    // Set while the bitmap is still empty, the format is only recorded, so Resize makes the one
    // allocation.
    bitmap->SetPixelFormat(pf32bit);
    bitmap->Resize(AWidth, AHeight);
    // A zero width or height leaves no section, hence no pixels to fill.
    if (bitmap->FDataPtr) {
        // AColor 0x112233 with AAlpha 0x80 gives 0x80112233. AColor's own top byte should be 0, as
        // it would be merged into the alpha.
        const std::uint32_t value = static_cast<std::uint32_t>(AColor) | (std::uint32_t{AAlpha} << 24);
        auto* pixel = reinterpret_cast<std::uint32_t*>(bitmap->FDataPtr);
        // One run covers the whole image because 32-bit rows have no padding between them.
        std::fill(pixel, pixel + static_cast<std::size_t>(AWidth) * AHeight, value);
    }
    return bitmap;
}

std::unique_ptr<TFYBasicBitmap> TFYBasicBitmap::CreateCopy(const TFYBasicBitmap& ABitmap)
{
    // The copy takes the source's format: a 24-bit copy of 32-bit rows would
    // have to be given rows a quarter shorter than the source writes.
    auto bitmap = std::make_unique<TFYBasicBitmap>();
    bitmap->SetPixelFormat(ABitmap.FPixelFormat);
    bitmap->Resize(ABitmap.FWidth, ABitmap.FHeight);
    if (bitmap->FDataPtr) ABitmap.ToBuffer(bitmap->FDataPtr, bitmap->RowLength());
    return bitmap;
}

std::unique_ptr<TFYBasicBitmap> TFYBasicBitmap::CreateFromBitmap(const TBitmap& ABitmap)
{
    // A new bitmap starts as pf24bit, so its rows have the layout ReadRows24 is asked for.
    auto bitmap = std::make_unique<TFYBasicBitmap>(ABitmap.Width(), ABitmap.Height());
    if (bitmap->FDataPtr) ABitmap.ReadRows24(bitmap->FDataPtr, bitmap->RowLength());
    return bitmap;
}

int TFYBasicBitmap::RowLength() const { return RowLengthOf(FPixelFormat, FWidth); }

void TFYBasicBitmap::SetWidth(int Value) { Resize(Value, FHeight); }

void TFYBasicBitmap::SetHeight(int Value) { Resize(FWidth, Value); }

void TFYBasicBitmap::Resize(int AWidth, int AHeight)
{
    if (AWidth == FWidth && AHeight == FHeight) return;
    const int oldWidth = FWidth, oldHeight = FHeight;
    FWidth = AWidth;
    FHeight = AHeight;
    try {
        Recreate();
    } catch (...) {
        // The old section stays, and with it the size it was made for.
        FWidth = oldWidth;
        FHeight = oldHeight;
        throw;
    }
}

void TFYBasicBitmap::SetPixelFormat(TPixelFormat Value)
{
    // Folding other formats into pf24bit first keeps a request for one of them from rebuilding a
    // 24-bit section.
    if (Value != pf32bit) Value = pf24bit;
    if (Value == FPixelFormat) return;
    const TPixelFormat old = FPixelFormat;
    FPixelFormat = Value;
    try {
        Recreate();
    } catch (...) {
        FPixelFormat = old;
        throw;
    }
}

void TFYBasicBitmap::Recreate()
{
    // Before the first section an empty size is just remembered: SetWidth(10) allocates nothing,
    // and a following SetHeight(5) makes the 10 × 5 section. Once FDC is set, an empty size throws
    // instead.
    if (!FDC && (FWidth == 0 || FHeight == 0)) return;
    FDC = true;
    if (FWidth <= 0 || FHeight <= 0) throw Exception("Cannot create device-independant bitmap");

    TFYBitmapInfoHeader info;
    info.biWidth = FWidth;
    info.biHeight = -FHeight;
    info.biBitCount = static_cast<std::uint16_t>(8 * PixelBytes());
    const int rowLength = RowLength();
    info.biSizeImage = static_cast<std::uint32_t>(rowLength) * static_cast<std::uint32_t>(FHeight);
    // The new memory is zeroed, so pixels outside the old image start as 0. Allocating before any
    // section member changes keeps the old image whole if this throws.
    auto section = std::make_unique<std::uint8_t[]>(info.biSizeImage);

    if (FBitmap && FBitmapInfo.biWidth != 0 && FBitmapInfo.biHeight != 0) {
        // The overlapping top-left part moves over; after a change of format
        // the old rows' bytes are taken as they are, up to the shorter row.
        const int oldRow = RowLengthOf(FBitmapInfo.biBitCount == 32 ? pf32bit : pf24bit, FBitmapInfo.biWidth);
        // The stored height is negative, so the minus sign turns it back into a row count.
        const int rows = std::min(FHeight, -FBitmapInfo.biHeight);
        // Padding is left out: growing a 24-bit image from width 4 to 5 copies 12 bytes per row,
        // from rows 12 bytes apart to rows 16 apart.
        const int bytes = std::min(PixelBytes() * FWidth, (FBitmapInfo.biBitCount / 8) * FBitmapInfo.biWidth);
        for (int y = 0; y < rows; ++y)
            std::memcpy(section.get() + static_cast<std::ptrdiff_t>(y) * rowLength,
                        FBitmap.get() + static_cast<std::ptrdiff_t>(y) * oldRow, static_cast<std::size_t>(bytes));
    }

    // This frees the old rows while the canvas is still bound to them, so nothing may draw until
    // Bind below.
    FBitmap = std::move(section);
    FBitmapInfo = info;
    FDataPtr = FBitmap.get();
    FSection.Bind(FDataPtr, FWidth, FHeight, rowLength, FPixelFormat);
}

void TFYBasicBitmap::FromBuffer(const std::uint8_t* APtr, std::ptrdiff_t AScanlineStep)
{
    // Without a section there is no target, and APtr is not touched. The step may exceed the row's
    // pixel bytes, or be negative to read a bottom-up image from its last row.
    if (!FDC || !FDataPtr) return;
    for (int y = 0; y < FHeight; ++y, APtr += AScanlineStep)
        std::memcpy(FDataPtr + static_cast<std::ptrdiff_t>(y) * RowLength(), APtr,
                    static_cast<std::size_t>(PixelBytes() * FWidth));
}

void TFYBasicBitmap::ToBuffer(std::uint8_t* APtr, std::ptrdiff_t AScanlineStep) const
{
    if (!FDC || !FDataPtr) return;
    for (int y = 0; y < FHeight; ++y, APtr += AScanlineStep)
        std::memcpy(APtr, FDataPtr + static_cast<std::ptrdiff_t>(y) * RowLength(),
                    static_cast<std::size_t>(PixelBytes() * FWidth));
}

void TFYBasicBitmap::ToBitmap(TBitmap& ABitmap) const
{
    // The target takes the size even when there are no pixels to draw.
    ABitmap.SetSize(FWidth, FHeight);
    if (!FDC || !FDataPtr || ABitmap.Empty()) return;
    ABitmap.Canvas()->SetCopyMode(TCopyMode::SrcCopy);
    ABitmap.Canvas()->Draw(0, 0, *FSection.Canvas());
}

void TFYBasicBitmap::SaveToStream(TStream& Stream) const
{
    const bool hasSection = FBitmap != nullptr;
    std::uint8_t header[14 + 40];
    std::uint8_t* p = header;
    PutLE(p, 0x4D42, 2);
    // The size covers both headers and the padded rows: a 5 × 2 image of 24 bits has 32 bytes of
    // rows and makes 86.
    PutLE(p, hasSection ? 14 + 40 + FBitmapInfo.biSizeImage : 0, 4);
    PutLE(p, 0, 2);
    PutLE(p, 0, 2);
    PutLE(p, hasSection ? 54 : 0, 4);
    if (!hasSection) {
        Stream.WriteBuffer(header, 14);
        return;
    }
    const TFYBitmapInfoHeader& i = FBitmapInfo;
    PutLE(p, i.biSize, 4);
    PutLE(p, static_cast<std::uint32_t>(i.biWidth), 4);
    // The height stays negative, which marks the rows as top-down, so they can be written in
    // memory order without flipping.
    PutLE(p, static_cast<std::uint32_t>(i.biHeight), 4);
    PutLE(p, i.biPlanes, 2);
    PutLE(p, i.biBitCount, 2);
    PutLE(p, i.biCompression, 4);
    PutLE(p, i.biSizeImage, 4);
    PutLE(p, static_cast<std::uint32_t>(i.biXPelsPerMeter), 4);
    PutLE(p, static_cast<std::uint32_t>(i.biYPelsPerMeter), 4);
    PutLE(p, i.biClrUsed, 4);
    PutLE(p, i.biClrImportant, 4);
    Stream.WriteBuffer(header, sizeof header);
    Stream.WriteBuffer(FDataPtr, i.biSizeImage);
}

namespace {

// A stream for writing from start to end only: Read delivers nothing, and Seek ignores its
// arguments and just reports the write position.
class FileWriteStream : public TStream {
public:
    explicit FileWriteStream(const std::string& FileName) : file_(FileName, std::ios::binary | std::ios::trunc)
    {
        if (!file_) throw EStreamError("Cannot create file \"" + FileName + "\"");
    }
    std::size_t Read(void*, std::size_t) override { return 0; }
    std::size_t Write(const void* Buffer, std::size_t Count) override
    {
        file_.write(static_cast<const char*>(Buffer), static_cast<std::streamsize>(Count));
        return file_ ? Count : 0;
    }
    std::int64_t Seek(std::int64_t, TSeekOrigin) override { return file_.tellp(); }

private:
    std::ofstream file_;
};

} // namespace

void TFYBasicBitmap::SaveToFile(const std::string& FileName) const
{
    // Opening empties an existing file, or throws before any pixel is written; the file closes
    // when the stream leaves scope.
    FileWriteStream stream(FileName);
    SaveToStream(stream);
}
