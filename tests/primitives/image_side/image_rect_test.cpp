/*
 * Checks in-place mirroring of 3-byte pixels and the rectangle copy of 32-bit integers. The mirror
 * tests build an image whose pixels encode their own coordinates, keep a copy, mirror the original
 * and look up where each pixel should have come from. Row padding carries a marker value, so a
 * write past the end of a row shows up. Both functions are also given bad arguments to fix which
 * status takes precedence.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "primitives/image_side/image_rect.h"

namespace {

// A width x height image of 3-byte pixels with 2 bytes of padding per row;
// pixel (x, y) holds (y, x, 0x5A) so that every pixel is told apart.
struct Image {
    int width, height, step;
    std::vector<Ipp8u> bytes;

    Image(int w, int h) : width(w), height(h), step(3 * w + 2), bytes(static_cast<size_t>(step) * h, 0xEE)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                Set(x, y, {static_cast<Ipp8u>(y), static_cast<Ipp8u>(x), 0x5A});
    }
    struct Pixel {
        Ipp8u a, b, c;
        bool operator==(const Pixel&) const = default;
    };
    Pixel At(int x, int y) const
    {
        // The step is in bytes and a pixel takes three: in a 4 x 3 image the step is 14, so pixel
        // (1, 2) starts at 2 * 14 + 3 = 31.
        const Ipp8u* p = &bytes[static_cast<size_t>(y) * step + 3 * x];
        return {p[0], p[1], p[2]};
    }
    void Set(int x, int y, Pixel v)
    {
        Ipp8u* p = &bytes[static_cast<size_t>(y) * step + 3 * x];
        p[0] = v.a;
        p[1] = v.b;
        p[2] = v.c;
    }
    // Looks at the two marker bytes after the last pixel of each row, which a mirror that took the
    // step for the row's width would move.
    bool PaddingIntact() const
    {
        for (int y = 0; y < height; ++y)
            if (bytes[y * step + 3 * width] != 0xEE || bytes[y * step + 3 * width + 1] != 0xEE) return false;
        return true;
    }
};

struct MirrorCase {
    int width, height, flip;
};

class Mirror : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(Mirror, MatchesTheReflectedImage)
{
    // The mirror overwrites its input, so the expected pixels have to be read from the untouched
    // copy.
    const auto c = GetParam();
    const Image before(c.width, c.height);
    Image img = before;
    ASSERT_EQ(own::ippiMirror_8u_C3IR(img.bytes.data(), img.step, {c.width, c.height}, static_cast<IppiAxis>(c.flip)),
              0);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            // Flip 0 reverses the rows, 1 the columns and 2 both. With width 5 and flip 1, column
            // 0 comes from column 4 and the middle column 2 from itself.
            const int sx = c.flip == 0 ? x : c.width - 1 - x;
            const int sy = c.flip == 1 ? y : c.height - 1 - y;
            EXPECT_EQ(img.At(x, y), before.At(sx, sy)) << x << "," << y;
        }
    EXPECT_TRUE(img.PaddingIntact());
}

// Odd sizes have a middle row or column that is its own partner, even sizes have none; the shapes
// one pixel wide or high leave nothing to swap along that axis.
INSTANTIATE_TEST_SUITE_P(Shapes, Mirror,
                         ::testing::Values(MirrorCase{4, 3, 0}, MirrorCase{4, 4, 0}, MirrorCase{5, 3, 1},
                                           MirrorCase{4, 2, 1}, MirrorCase{5, 3, 2}, MirrorCase{4, 4, 2},
                                           MirrorCase{1, 1, 2}, MirrorCase{3, 1, 2}, MirrorCase{1, 5, 2}));

TEST(MirrorChecks, NilSizeThenFlip)
{
    Image img(3, 3);
    const Image before = img;
    // The first call is wrong in pointer, width and flip, the second in height and flip, so the
    // statuses show the order of the checks.
    EXPECT_EQ(own::ippiMirror_8u_C3IR(nullptr, img.step, {0, 3}, static_cast<IppiAxis>(7)), -8);
    EXPECT_EQ(own::ippiMirror_8u_C3IR(img.bytes.data(), img.step, {3, 0}, static_cast<IppiAxis>(7)), -6);
    EXPECT_EQ(own::ippiMirror_8u_C3IR(img.bytes.data(), img.step, {3, 3}, static_cast<IppiAxis>(3)), -21);
    EXPECT_EQ(own::ippiMirror_8u_C3IR(img.bytes.data(), img.step, {3, 3}, static_cast<IppiAxis>(-1)), -21);
    EXPECT_EQ(img.bytes, before.bytes);
}

TEST(CopyRect, CopiesRowsByTheirSteps)
{
    // Source rows of 5 integers, destination rows of 7; copy a 4 x 3 rectangle.
    std::vector<Ipp32s> src(15), dst(21, -1);
    // Distinct values make a row taken from the wrong offset visible, and the -1 fill shows which
    // destination elements were left alone.
    for (int i = 0; i < 15; ++i)
        src[i] = 100 + i;
    ASSERT_EQ(own::ippiCopy_32s_C1R(src.data(), 5 * 4, dst.data(), 7 * 4, {4, 3}), 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(dst[y * 7 + x], x < 4 ? src[y * 5 + x] : -1) << x << "," << y;
    // Steps are not tested: a zero step copies the same row again.
    std::vector<Ipp32s> one(4, 0);
    ASSERT_EQ(own::ippiCopy_32s_C1R(src.data(), 0, one.data(), 8, {2, 2}), 0);
    EXPECT_EQ(one, (std::vector<Ipp32s>{100, 101, 100, 101}));
    EXPECT_EQ(own::ippiCopy_32s_C1R(nullptr, 4, dst.data(), 4, {0, 0}), -8);
    EXPECT_EQ(own::ippiCopy_32s_C1R(src.data(), 4, dst.data(), 4, {1, 0}), -6);
    EXPECT_EQ(own::ippiCopy_32s_C1R(src.data(), 4, dst.data(), 4, {-1, 1}), -6);
}

} // namespace
