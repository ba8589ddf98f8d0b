/*
 * Runs the copies with one buffer as both source and destination. With equal steps the image must
 * come out unchanged; with unequal steps the result must match a row-by-row memmove made on a
 * second copy of the buffer. The copies go through one function pointer type, so the byte-row
 * helper, whose signature differs, is adapted to it first.
 */
#include <gtest/gtest.h>

#include "image/copy/set_copy.h"
#include "tests/image/image_kit.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace copy_in_place_test {

using namespace own;
using image_test::GuardedImage;

namespace {

using Copy = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, IppiSize);

// Passes the region's width on as a byte count, which is why its table entries give one byte a
// pixel.
IppStatus CopyRowsOfBytes(const Ipp8u* s, int ss, Ipp8u* d, int ds, IppiSize roi)
{
    return CopyRows_8u(s, ss, d, ds, roi.width, roi.height);
}

TEST(ImageCopyInPlace, TheSameImageInAndOutIsLeftAsItWas)
{
    // The copies whose source and destination layouts agree.
    const struct {
        std::string what;
        Copy copy;
        int elements; // bytes a pixel
    } copies[] = {{"C3", ippiCopy_8u_C3R, 3},
                  {"AC4", ippiCopy_8u_AC4R, 4},
                  {"C4C", ippiCopy_8u_C4CR, 4},
                  {"rows of bytes", CopyRowsOfBytes, 1}};
    const IppiSize sizes[] = {{1, 1}, {7, 3}, {64, 5}};
    std::mt19937 rng(132);
    for (const auto& c : copies)
        for (const IppiSize roi : sizes)
            for (int pad : {0, 5}) {
                GuardedImage<Ipp8u> image(roi.width, roi.height, c.elements, pad);
                image.FillRandom(rng, 0, 255);
                // Taken before the call, because the call writes to the same image it reads.
                const auto before = image.Pixels();
                EXPECT_EQ(c.copy(image.data(), image.step(), image.data(), image.step(), roi), StatusOk) << c.what;
                EXPECT_EQ(image.Pixels(), before) << c.what << " " << roi.width << " x " << roi.height;
                EXPECT_TRUE(image.GuardsIntact()) << c.what;
            }
}

TEST(ImageCopyInPlace, OneBufferWithTwoStepsIsMovedRowByRow)
{
    // The same pointer in and out with steps that differ: the rows overlap,
    // which is the caller's affair, but each row is moved as memmove would
    // move it, top to bottom, never copied over itself.
    const struct {
        std::string what;
        Copy copy;
        int elements;
    } copies[] = {{"C3", ippiCopy_8u_C3R, 3}, {"rows of bytes", CopyRowsOfBytes, 1}};
    constexpr int kWidth = 13, kHeight = 5;
    std::mt19937 rng(5);
    for (const auto& c : copies)
        for (int shift : {-2, 3}) {
            const int srcStep = c.elements * kWidth + 4, dstStep = srcStep + shift;
            // Sized for the wider step: for C3 the last row ends at 46 x 4 + 39 = 223 of 235
            // bytes.
            std::vector<Ipp8u> buffer(static_cast<std::size_t>(srcStep + 4) * kHeight);
            for (Ipp8u& b : buffer)
                b = static_cast<Ipp8u>(rng());
            std::vector<Ipp8u> expected = buffer;
            const std::size_t rowBytes = static_cast<std::size_t>(c.elements) * kWidth;
            // The order shows in the result: for C3 with steps 43 and 46, row 2 lands on bytes 92
            // to 130 and so replaces the first two bytes of row 3, at 129 and 130, before that row
            // is read.
            for (int y = 0; y < kHeight; ++y)
                std::memmove(expected.data() + dstStep * y, expected.data() + srcStep * y, rowBytes);
            EXPECT_EQ(c.copy(buffer.data(), srcStep, buffer.data(), dstStep, {kWidth, kHeight}), StatusOk) << c.what;
            EXPECT_EQ(buffer, expected) << c.what << " destination step " << dstStep;
        }
}

} // namespace
} // namespace copy_in_place_test
