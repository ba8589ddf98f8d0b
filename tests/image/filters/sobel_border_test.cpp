/*
 * Compares the horizontal and vertical Sobel filters with a plain 2-D convolution for both mask
 * sizes and five border types. NaiveSobel builds the kernel from a column and a row vector and
 * reads its pixels through Extended, which applies the border rule to coordinates outside the
 * image. Each filter run first asks for its work buffer size and then gets a buffer of just that
 * size. The remaining tests pin buffer sizes, statuses, extreme values and BorderIndex itself.
 */
#include <gtest/gtest.h>

#include "image/filters/sobel_border.h"
#include "tests/image/image_kit.h"

#include <random>
#include <vector>

namespace sobel_border_test {

using namespace own;
using image_test::GuardedImage;

namespace {

// The source extended by the border rule, written out case by case.
int Extended(const GuardedImage<Ipp8u>& s, int x, int y, int type, int value)
{
    // Maps a coordinate into 0 .. n - 1. With n = 5, p = -2 becomes 0 under type 1, 3 under type
    // 2, 2 under type 3 (edge pixel not repeated) and 1 under type 4 (edge pixel repeated). The
    // loops matter for images smaller than the mask, where one reflection or wrap may still land
    // outside.
    auto index = [type](int p, int n) {
        switch (type) {
        case 1: return p < 0 ? 0 : (p >= n ? n - 1 : p);
        case 2: {
            while (p < 0)
                p += n;
            return p % n;
        }
        case 3: {
            // Without this a single pixel would never finish: 2 * (n - 1) - p is then -p, and 1
            // and -1 would alternate for ever.
            if (n == 1) return 0;
            while (p < 0 || p >= n)
                p = p < 0 ? -p : 2 * (n - 1) - p;
            return p;
        }
        default: {
            while (p < 0 || p >= n)
                p = p < 0 ? -p - 1 : 2 * n - 1 - p;
            return p;
        }
        }
    };
    // Type 0 leaves here for outside pixels. Inside pixels go on to the default branch of index,
    // which returns them unchanged.
    if (type == 0 && (x < 0 || y < 0 || x >= s.width() || y >= s.height())) return value;
    return s.at(index(x, s.width()), index(y, s.height()));
}

// The full 2-D kernel applied naively: outer product of the column and row kernels.
int NaiveSobel(const GuardedImage<Ipp8u>& s, int x, int y, bool horizontal, int k, int type, int value)
{
    // Kernels are applied without flipping. Horizontal means lower rows minus upper rows, vertical
    // means left columns minus right columns.
    static const int h3r[] = {1, 2, 1}, h3c[] = {-1, 0, 1}, h5r[] = {1, 4, 6, 4, 1}, h5c[] = {-1, -2, 0, 2, 1};
    static const int v3r[] = {1, 0, -1}, v3c[] = {1, 2, 1}, v5r[] = {1, 2, 0, -2, -1}, v5c[] = {1, 4, 6, 4, 1};
    const int* row = horizontal ? (k == 3 ? h3r : h5r) : (k == 3 ? v3r : v5r);
    const int* col = horizontal ? (k == 3 ? h3c : h5c) : (k == 3 ? v3c : v5c);
    const int r = k / 2;
    int sum = 0;
    for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i)
            sum += col[j] * row[i] * Extended(s, x + i - r, y + j - r, type, value);
    return sum;
}

using Filter = IppStatus (*)(const Ipp8u*, int, Ipp16s*, int, IppiSize, int, int, Ipp8u, Ipp8u*);
using SizeQuery = IppStatus (*)(IppiSize, int, int*);

} // namespace

TEST(SobelBorder, MatchesNaiveConvolutionForEveryBorderMaskAndWidth)
{
    std::mt19937 rng(31);
    const struct {
        Filter f;
        SizeQuery q;
        bool horizontal;
    } filters[] = {{ippiFilterSobelHorizBorder_8u16s_C1R, ippiFilterSobelHorizGetBufferSize_8u16s_C1R, true},
                   {ippiFilterSobelVertBorder_8u16s_C1R, ippiFilterSobelVertGetBufferSize_8u16s_C1R, false}};
    for (const auto& filter : filters)
        for (int mask : {33, 55})
            for (int type = 0; type <= 4; ++type)
                for (int width : {1, 2, 3, 5, 8, 17, 33}) {
                    // Varies the height from 1 to 6 along with width and type, so images lower
                    // than the 5x5 mask occur too: width 2 with type 4 gives 1 + 18 % 6 = 1.
                    const int height = 1 + (width * 7 + type) % 6;
                    GuardedImage<Ipp8u> src(width, height, 1, 3), src2(width, height, 1, 0, false);
                    src.FillRandom(rng, 0, 255);
                    GuardedImage<Ipp16s> dst(width, height, 1, 2);
                    int size = 0;
                    ASSERT_EQ(filter.q({width, height}, mask, &size), 0);
                    GuardedImage<Ipp8u> work(size, 1, 1, 0); // the reported size, and not a byte more
                    // Drawn for all border types, though the reference uses it for type 0 alone;
                    // drawing it conditionally would change the random data that follows.
                    const Ipp8u value = static_cast<Ipp8u>(rng());
                    ASSERT_EQ(filter.f(src.data(), src.step(), dst.data(), dst.step(), {width, height}, mask, type,
                                       value, work.data()),
                              0);
                    for (int y = 0; y < height; ++y)
                        for (int x = 0; x < width; ++x)
                            ASSERT_EQ(dst.at(x, y), NaiveSobel(src, x, y, filter.horizontal, mask / 11, type, value))
                                << "mask " << mask << " border " << type << " width " << width << " at " << x << ","
                                << y;
                    EXPECT_TRUE(dst.GuardsIntact() && src.GuardsIntact());
                }
}

TEST(SobelBorder, WorkBufferSizesAndStatuses)
{
    int size = 0;
    ASSERT_EQ(ippiFilterSobelHorizGetBufferSize_8u16s_C1R({100, 5}, 33, &size), 0);
    // The width is rounded up to a multiple of 16, 100 to 112, while 16 below stays as it is.
    EXPECT_EQ(size, 42 * 112 + 372);
    ASSERT_EQ(ippiFilterSobelVertGetBufferSize_8u16s_C1R({100, 5}, 55, &size), 0);
    EXPECT_EQ(size, 50 * 112 + 412);
    ASSERT_EQ(ippiFilterSobelVertGetBufferSize_8u16s_C1R({16, 1}, 33, &size), 0);
    EXPECT_EQ(size, 42 * 16 + 372);
    EXPECT_EQ(ippiFilterSobelVertGetBufferSize_8u16s_C1R({16, 1}, 34, &size), -33);
    EXPECT_EQ(ippiFilterSobelVertGetBufferSize_8u16s_C1R({0, 1}, 33, &size), -6);
    EXPECT_EQ(ippiFilterSobelVertGetBufferSize_8u16s_C1R({1, 1}, 33, nullptr), -8);

    std::vector<Ipp8u> src(64, 0), buf(4096);
    std::vector<Ipp16s> dst(64);
    auto run = [&](int dstStep, int mask, int border) {
        return ippiFilterSobelHorizBorder_8u16s_C1R(src.data(), 8, dst.data(), dstStep, {8, 4}, mask, border, 0,
                                                    buf.data());
    };
    // A destination row is 8 samples of 2 bytes. 15 is too short, 17 is long enough but not a
    // whole number of samples, and 16 fits.
    EXPECT_EQ(run(15, 33, 0), -14);
    EXPECT_EQ(run(17, 33, 0), -108);
    // Both the mask code and the border type are bad; -5 shows that the border is tested first.
    EXPECT_EQ(run(16, 34, 5), -5);
    EXPECT_EQ(run(16, 34, 1), -33);
    EXPECT_EQ(ippiFilterSobelVertBorder_8u16s_C1R(src.data(), 8, dst.data(), 16, {8, 4}, 33, 1, 0, nullptr), -8);
}

TEST(SobelBorder, Examples)
{
    // All-zero image, constant border 255, 5x5 horizontal: -12240 / 12240 in the
    // first / last row away from the side columns.
    const int w = 9, h = 4;
    std::vector<Ipp8u> src(w * h, 0), buf(8192);
    std::vector<Ipp16s> dst(w * h);
    ASSERT_EQ(ippiFilterSobelHorizBorder_8u16s_C1R(src.data(), w, dst.data(), 2 * w, {w, h}, 55, 0, 255, buf.data()),
              0);
    // The range 2 .. 6 keeps the 5 columns of the window inside the width of 9. In the first row
    // the two upper kernel rows fall on the border: (-1 - 2) * 16 * 255 = -12240, where 16 is the
    // sum of 1, 4, 6, 4, 1. The last row mirrors it with the opposite sign.
    for (int x = 2; x <= w - 3; ++x) {
        EXPECT_EQ(dst[x], -12240);
        EXPECT_EQ(dst[(h - 1) * w + x], 12240);
    }
    // A 1x1 image under both mirror rules behaves like replicate: 0.
    Ipp8u one = 200;
    // Starts at 1 so that the first 0 has to come from the filter. The window then holds nine
    // copies of 200, and the kernel weights add up to 0.
    Ipp16s out = 1;
    for (int type : {3, 4}) {
        ASSERT_EQ(ippiFilterSobelHorizBorder_8u16s_C1R(&one, 1, &out, 2, {1, 1}, 33, type, 0, buf.data()), 0);
        EXPECT_EQ(out, 0);
        ASSERT_EQ(ippiFilterSobelVertBorder_8u16s_C1R(&one, 1, &out, 2, {1, 1}, 33, type, 0, buf.data()), 0);
        EXPECT_EQ(out, 0);
    }
    EXPECT_EQ(BorderIndex(-2, 2, 2), 0);
    // Steps are 3 -> 2 * 1 - 3 = -1 -> 1, so this index needs two reflections.
    EXPECT_EQ(BorderIndex(3, 2, 3), 1);
    EXPECT_EQ(BorderIndex(-2, 2, 4), 1);
    EXPECT_EQ(BorderIndex(3, 2, 4), 0);
}

} // namespace sobel_border_test
