/*
 * Compares the row and column convolutions with a direct sum over the kernel, then pins their
 * rounding, clamping and status codes on small inputs. A second group feeds hand-built CPUID
 * register values to the cache descriptor decoder and checks that repeated queries of the running
 * machine agree.
 */
#include <gtest/gtest.h>

#include "image/filters/row_column_filters.h"
#include "image/support/cache_size.h"
#include "tests/image/image_kit.h"

#include <cstring>
#include <random>
#include <vector>

namespace row_column_filters_test {

using namespace own;
using image_test::GuardedImage;

namespace {

using Filter = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, IppiSize, const Ipp32f*, int, int);

int Round(double v)
{
    if (v > 0) v += 0.5;
    return v > 255 ? 255 : (v >= 0 ? static_cast<int>(v) : 0);
}

} // namespace

TEST(RowColumnFilters, MatchNaiveConvolution)
{
    std::mt19937 rng(51);
    // An asymmetric kernel, so a reversed tap order would show. Its sums can run from -127.5 to
    // about 427, which brings both clamps into play.
    const std::vector<float> kernel = {0.25f, -0.5f, 1.125f, 0.3f};
    const struct {
        Filter f;
        bool column;
        int channels;
    } forms[] = {{ippiFilterColumn32f_8u_C1R, true, 1}, {ippiFilterColumn32f_8u_C3R, true, 3},
                 {ippiFilterColumn32f_8u_C4R, true, 4}, {ippiFilterRow32f_8u_C1R, false, 1},
                 {ippiFilterRow32f_8u_C3R, false, 3},   {ippiFilterRow32f_8u_C4R, false, 4}};
    const int n = 4, anchor = 1, w = 7, h = 5;
    for (const auto& form : forms) {
        // Frame: exactly the pixels the kernel reaches.
        GuardedImage<Ipp8u> src(form.column ? w : w + n - 1, form.column ? h + n - 1 : h, form.channels, 0);
        src.FillRandom(rng, 0, 255);
        GuardedImage<Ipp8u> dst(w, h, form.channels, 2);
        // Two samples lie before the source pixel and one after it. For a row, destination 0
        // starts at frame column 2 and reads columns 0 to 3, and destination 6 reads up to column
        // 9, the last.
        const int ox = form.column ? 0 : n - 1 - anchor, oy = form.column ? n - 1 - anchor : 0;
        ASSERT_EQ(form.f(src.pixel(ox, oy), src.step(), dst.data(), dst.step(), {w, h}, kernel.data(), n, anchor), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < form.channels; ++c) {
                    double sum = 0;
                    // Taps run against the samples: kernel[0] meets the pixel at + anchor and
                    // kernel[3] the one at anchor - 3. Each product is formed in float and added
                    // in double; the comparison is exact, so these types matter.
                    for (int i = n - 1; i >= 0; --i)
                        sum += kernel[i] * (form.column ? src.at(ox + x, oy + y + anchor - i, c)
                                                        : src.at(ox + x + anchor - i, oy + y, c));
                    ASSERT_EQ(dst.at(x, y, c), Round(sum)) << x << "," << y << "," << c;
                }
        EXPECT_TRUE(dst.GuardsIntact());
    }
}

TEST(RowColumnFilters, Examples)
{
    Ipp8u src[4] = {1, 2, 0, 1}, dst[4] = {};
    const float half[2] = {0.5f, 0.5f}, one[1] = {1.0f}, minus[1] = {-1.0f}, two[1] = {2.0f};
    ASSERT_EQ(ippiFilterRow32f_8u_C1R(src, 4, dst, 4, {1, 1}, half, 2, 1), 0);
    EXPECT_EQ(dst[0], 2);
    // 0.5 * 0 + 0.5 * 1 = 0.5 rounds up to 1.
    ASSERT_EQ(ippiFilterRow32f_8u_C1R(src + 2, 4, dst, 4, {1, 1}, half, 2, 1), 0);
    EXPECT_EQ(dst[0], 1);
    ASSERT_EQ(ippiFilterRow32f_8u_C1R(src, 4, dst, 4, {4, 1}, one, 1, 0), 0);
    EXPECT_EQ(std::memcmp(src, dst, 4), 0);
    ASSERT_EQ(ippiFilterColumn32f_8u_C1R(src, 4, dst, 4, {4, 1}, minus, 1, 0), 0);
    EXPECT_EQ(dst[1], 0);
    Ipp8u big = 200;
    ASSERT_EQ(ippiFilterColumn32f_8u_C1R(&big, 1, dst, 1, {1, 1}, two, 1, 0), 0);
    EXPECT_EQ(dst[0], 255);
    std::vector<Ipp8u> row(40), out(40);
    const float three[3] = {1, 1, 1};
    // A row of 10 under 3 taps reaches 10 + 3 - 1 = 12 pixels, so a source step of 11 is refused
    // and 12 accepted.
    EXPECT_EQ(ippiFilterRow32f_8u_C1R(row.data(), 11, out.data(), 10, {10, 1}, three, 3, 0), -14);
    EXPECT_EQ(ippiFilterRow32f_8u_C1R(row.data() + 2, 12, out.data(), 10, {10, 1}, three, 3, 0), 0);
    // Null source and zero width together: the three-channel form reports the size, the
    // one-channel form the pointer.
    EXPECT_EQ(ippiFilterColumn32f_8u_C3R(nullptr, 3, out.data(), 3, {0, 1}, three, 3, 0), -6);
    EXPECT_EQ(ippiFilterColumn32f_8u_C1R(nullptr, 3, out.data(), 3, {0, 1}, three, 3, 0), -8);
}

TEST(CacheSize, DecodesDescriptorsAndRemembersTheAnswer)
{
    // Fields follow the order eax, ebx, ecx, edx, so the vendor text is split with its last four
    // letters in the third field.
    const CpuidRegisters intel{2, 0x756E6547, 0x6C65746E, 0x49656E69}; // "GenuineIntel"
    const CpuidRegisters other{2, 0x68747541, 0x444D4163, 0x69746E65}; // another vendor
    int size = -1;
    // 256 KB (0x42) and 2 MB (0x7D): the larger wins.
    EXPECT_EQ(CacheSizeFrom(intel, {0x00427D01, 0, 0, 0}, &size), 0);
    EXPECT_EQ(size, 2097152);
    // On failure the size is set to 0, replacing the 2097152 left by the call before.
    EXPECT_EQ(CacheSizeFrom(other, {0x00427D01, 0, 0, 0}, &size), 36);
    EXPECT_EQ(size, 0);
    // Only first-level cache descriptors (0x2C, 0x30): no usable answer.
    EXPECT_EQ(CacheSizeFrom(intel, {0x00302C01, 0, 0, 0}, &size), 37);
    EXPECT_EQ(size, 0);
    // A register with bit 31 set carries no descriptors; a leaf needing more runs gives none.
    EXPECT_EQ(DecodeCacheDescriptors({0x01, 0x80000047, 0, 0}), -1);
    EXPECT_EQ(DecodeCacheDescriptors({0x02, 0x47, 0, 0}), -1);
    EXPECT_EQ(DecodeCacheDescriptors({0x01, 0, 0x00470000, 0}), 8388608);
    EXPECT_EQ(QueryMaxCacheSize(nullptr), -8);
    // Different starting values, so equality at the end means that both calls stored an answer.
    // Statuses 36 and 37 are allowed because the result depends on the processor running the test.
    int first = -1, second = -2;
    const IppStatus a = QueryMaxCacheSize(&first), b = QueryMaxCacheSize(&second);
    EXPECT_TRUE(a == 0 || a == 36 || a == 37);
    EXPECT_EQ(a, b);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(HasSse2()); // every x86-64 processor
    EXPECT_GE(CoresPerPackage(), 1);
}

} // namespace row_column_filters_test
