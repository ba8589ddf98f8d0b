// test-labels: gui
// test-app: gui
// The basic bitmap: nothing allocated before the first non-empty size, the
// row layout of both formats, the BMP it saves, the 32-bit fill value, and
// copies that stay within their own pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/classes/errors.h"
#include "scope/draw/basic_bitmap.h"
#include "tests/support/pictures.h"

using namespace platform;

namespace {

// Checks the bitmap by its raw bytes: pixel memory is read through DataPtr, and saved files are
// picked apart with Int32At at fixed header offsets. Int32At builds a little-endian value from the
// highest byte down, so FE FF FF FF gives -2, and its at() throws when the data is too short. The
// sizes compared follow from the row length, which is rounded up to a multiple of four bytes.
std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | bytes.at(at + static_cast<std::size_t>(i));
    return static_cast<std::int32_t>(v);
}

TEST(BasicBitmap, NothingIsAllocatedBeforeTheFirstNonEmptySize)
{
    TFYBasicBitmap bitmap;
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    // 3 x 0 is still empty, so the width alone allocates nothing.
    bitmap.SetWidth(3);
    EXPECT_FALSE(bitmap.HasContext());
    EXPECT_EQ(bitmap.DataPtr(), nullptr);
    bitmap.SetHeight(2);
    ASSERT_TRUE(bitmap.HasContext());
    std::uint8_t* const section = bitmap.DataPtr();
    ASSERT_NE(section, nullptr);
    try {
        // Must throw before anything changes: the pointer and the width of 3 are compared with
        // their old values afterwards.
        bitmap.SetWidth(0);
        ADD_FAILURE() << "an empty section was made";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot create device-independant bitmap");
    }
    EXPECT_EQ(bitmap.DataPtr(), section) << "the old section stays";
    EXPECT_EQ(bitmap.Width(), 3);
    // An 8-bit format is ignored without an exception.
    bitmap.SetPixelFormat(pf8bit);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
}

TEST(BasicBitmap, A3x2BitmapSavesAs78ByteTopDownBmp)
{
    TFYBasicBitmap bitmap(3, 2);
    // 3 pixels of 3 bytes are 9, padded to 12; two rows make 24.
    EXPECT_EQ(bitmap.RowLength(), 12);
    EXPECT_EQ(bitmap.BitmapInfo().biSizeImage, 24u);
    bitmap.Canvas()->Brush()->SetColor(clRed);
    bitmap.Canvas()->FillRect({0, 0, 1, 1});
    EXPECT_EQ(bitmap.DataPtr()[0], 0x00);
    EXPECT_EQ(bitmap.DataPtr()[2], 0xFF) << "pixels are blue, green, red";

    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    const std::vector<std::uint8_t>& bmp = stream.Data();
    // 14 bytes of file header, 40 of info header and 24 of pixels.
    ASSERT_EQ(bmp.size(), 78u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Int32At(bmp, 2), 78);
    EXPECT_EQ(Int32At(bmp, 10), 54);
    EXPECT_EQ(Int32At(bmp, 14), 40);
    EXPECT_EQ(Int32At(bmp, 18), 3);
    EXPECT_EQ(Int32At(bmp, 22), -2) << "a negative height: rows top-down";
    EXPECT_EQ(bmp[28], 24);
    EXPECT_EQ(Int32At(bmp, 34), 24);
    EXPECT_EQ(bmp[54 + 2], 0xFF);

    QDir().mkpath("pictures");
    bitmap.SaveToFile("pictures/basic_bitmap_3x2.bmp");
    // Opened at its end, so tellg gives the file's size.
    std::ifstream file("pictures/basic_bitmap_3x2.bmp", std::ios::binary | std::ios::ate);
    EXPECT_EQ(file.tellg(), 78);

    // Without a section only the 14-byte file header is written, with a size field of 0.
    TFYBasicBitmap empty;
    TMemoryStream header;
    empty.SaveToStream(header);
    EXPECT_EQ(header.Data().size(), 14u);
    EXPECT_EQ(Int32At(header.Data(), 2), 0);
}

TEST(BasicBitmap, ThirtyTwoBitFillAndCopies)
{
    const auto bitmap = TFYBasicBitmap::CreateSizeColorAlpha(4, 3, 0x0000FF, 128);
    ASSERT_EQ(bitmap->PixelFormat(), pf32bit);
    EXPECT_EQ(bitmap->RowLength(), 16);
    for (int i = 0; i < 12; ++i) {
        std::uint32_t v;
        std::memcpy(&v, bitmap->DataPtr() + 4 * i, 4);
        // Alpha 128 is 0x80 in the top byte, above the unchanged colour value.
        EXPECT_EQ(v, 0x800000FFu);
    }
    const auto copy = TFYBasicBitmap::CreateCopy(*bitmap);
    EXPECT_EQ(copy->PixelFormat(), pf32bit);
    EXPECT_EQ(copy->BitmapInfo().biSizeImage, 48u);
    EXPECT_EQ(std::memcmp(copy->DataPtr(), bitmap->DataPtr(), 48), 0);
}

TEST(BasicBitmap, ResizingKeepsTheTopLeftPart)
{
    TFYBasicBitmap bitmap(5, 5);
    bitmap.Canvas()->Brush()->SetColor(clBlue);
    bitmap.Canvas()->FillRect({0, 0, 5, 5});
    // Columns 0 to 4 of rows 0 to 2 survive; the new columns 5 and 6 are black. A row is now 21
    // bytes, padded to 24.
    bitmap.Resize(7, 3);
    EXPECT_EQ(bitmap.RowLength(), 24);
    EXPECT_EQ(bitmap.Canvas()->Pixel(4, 2), clBlue);
    EXPECT_EQ(bitmap.Canvas()->Pixel(5, 0), clBlack);

    TBitmap target;
    bitmap.ToBitmap(target);
    EXPECT_EQ(target.Width(), 7);
    EXPECT_EQ(target.Canvas()->Pixel(0, 0), clBlue);
    const auto back = TFYBasicBitmap::CreateFromBitmap(target);
    EXPECT_EQ(back->PixelFormat(), pf24bit);
    // Compares whole rows, so the three padding bytes of each must match too.
    EXPECT_EQ(std::memcmp(back->DataPtr(), bitmap.DataPtr(), 24 * 3), 0);
}

} // namespace
