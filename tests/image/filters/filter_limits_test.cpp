/*
 * Drives the filters and their buffer size queries with widths, steps, masks and anchors at the
 * edge of the int range, and checks the status returned. Many refusals are table driven: an entry
 * holds a call, which a loop runs later, comparing its status and printing its label on failure.
 * Size queries are compared with formulas evaluated in 64 bits, so that a size past INT_MAX is
 * seen as such and not as a wrapped number. Two tests do filter pixels: one for anchors inside the
 * kernel, one for convolution sums that wrap.
 */
#include <gtest/gtest.h>

#include "image/filters/fixed_mask_filters.h"
#include "image/filters/rank_filters.h"
#include "image/filters/row_column_filters.h"
#include "image/filters/sobel_border.h"
#include "image/filters/wiener.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace filter_limits_test {

using namespace own;

namespace {

// A status-only call: every case fails its checks before any pixel is touched,
// so the pointers need only be non-nil.
struct StatusCase {
    std::string what;
    std::function<IppStatus()> call;
    IppStatus expected;
};

// Far smaller than the regions the refused calls name, so a call that got past its checks would
// run off the end.
Ipp8u gByte[64];
Ipp16s gShort[64];
const Ipp32f gTaps[3] = {0.25f, 0.5f, 0.25f};

std::vector<StatusCase> StepAndWidthCases()
{
    constexpr int kTwiceTooWide = 1500000000;  // twice it passes INT_MAX
    constexpr int kThriceTooWide = 1000000000; // three times it passes INT_MAX
    return {
        {"Sobel, destination step below twice a width past 2^30",
         [] {
             // The 16-bit destination row takes 3000000000 bytes, more than the step of INT_MAX.
             // In 32 bits that product would wrap to -1294967296, which a comparison with the step
             // would let through.
             return ippiFilterSobelHorizBorder_8u16s_C1R(gByte, INT_MAX, gShort, INT_MAX, {kTwiceTooWide, 2}, 33, 1, 0,
                                                         gByte);
         },
         StatusStepError},
        {"column filter C3, 3 x width past INT_MAX",
         [] {
             return ippiFilterColumn32f_8u_C3R(gByte, INT_MAX, gByte, INT_MAX, {kThriceTooWide, 2}, gTaps, 3, 1);
         },
         StatusStepError},
        {"column filter C4, 4 x width past INT_MAX",
         [] {
             return ippiFilterColumn32f_8u_C4R(gByte, INT_MAX, gByte, INT_MAX, {kThriceTooWide / 4 * 3, 2}, gTaps, 3,
                                               1);
         },
         StatusStepError},
        {"row filter C1, width + taps - 1 past INT_MAX",
         [] {
             // The sum is 2^31, the smallest value past INT_MAX; the destination step alone would
             // be wide enough for the row.
             return ippiFilterRow32f_8u_C1R(gByte, INT_MAX, gByte, INT_MAX, {INT_MAX - 1, 2}, gTaps, 3, 1);
         },
         StatusStepError},
        {"row filter C3, destination 3 x width past INT_MAX",
         [] {
             return ippiFilterRow32f_8u_C3R(gByte, INT_MAX, gByte, INT_MAX, {kThriceTooWide, 2}, gTaps, 3, 1);
         },
         StatusStepError},
        {"general convolution, width + kernel width - 1 past INT_MAX",
         [] {
             static const Ipp32s kernel[3] = {1, 1, 1};
             return ippiFilter_8u_C1R(gByte, INT_MAX, gByte, INT_MAX, {INT_MAX - 1, 2}, kernel, {3, 1}, {1, 0}, 3);
         },
         StatusStepError},
    };
}

TEST(ImageFilterLimits, StepsAgainstRowsPastTheIntRangeAreRefused)
{
    for (const StatusCase& c : StepAndWidthCases())
        EXPECT_EQ(c.call(), c.expected) << c.what;
}

TEST(ImageFilterLimits, WorkRowsPastTheIntRangeAreRefusedAsNoMemory)
{
    // Steps are only tested positive here: the work rows such widths need
    // cannot be one aligned block.
    const StatusCase cases[] = {
        {"maximum C3 3x3",
         [] {
             return ippiFilterMax_8u_C3R(gByte, 1, gByte, 1, {800000000, 2}, {3, 3}, {1, 1});
         },
         StatusNoMemory},
        {"minimum C1 3x2",
         [] {
             return ippiFilterMin_8u_C1R(gByte, 1, gByte, 1, {INT_MAX - 1, 2}, {3, 2}, {1, 0});
         },
         StatusNoMemory},
        {"box C1 3x3",
         [] {
             // The width and its mask margin fit an int here; it is at two bytes a column that a
             // row passes INT_MAX, with 2200000000.
             return ippiFilterBox_8u_C1R(gByte, 1, gByte, 1, {1100000000, 2}, {3, 3}, {1, 1});
         },
         StatusNoMemory},
        {"box C3 large mask",
         [] {
             return ippiFilterBox_8u_C3R(gByte, 1, gByte, 1, {400000000, 2}, {101, 101}, {50, 50});
         },
         StatusNoMemory},
        {"box C4 mask as wide as the int range",
         [] {
             return ippiFilterBox_8u_C4R(gByte, 1, gByte, 1, {16, 2}, {INT_MAX, 3}, {1, 1});
         },
         StatusNoMemory},
        {"median C1 window past INT_MAX samples",
         [] {
             // For the same mask the median reports the mask size, where the box filter above
             // reports memory.
             return ippiFilterMedian_8u_C1R(gByte, 1, gByte, 1, {16, 2}, {INT_MAX, 3}, {1, 1});
         },
         StatusMaskSizeError},
        // A 1 x 1 mask copies and needs no work row; its checks come first.
        {"maximum C1 1x1 nil",
         [] {
             return ippiFilterMax_8u_C1R(nullptr, 1, gByte, 1, {INT_MAX, 2}, {1, 1}, {0, 0});
         },
         StatusNullPointer},
    };
    for (const StatusCase& c : cases)
        EXPECT_EQ(c.call(), c.expected) << c.what;
}

// Sizes written from the documented formulas: 42 W16 + 372 (3x3) and
// 50 W16 + 412 (5x5), W16 the width rounded up to 16.
std::int64_t SobelBytes(std::int64_t width, int mask)
{
    // Width 1 counts as 16 and 17 as 32. A width of 1000 becomes 1008, which gives 42 x 1008 + 372
    // = 42708 bytes for the 3x3 mask.
    const std::int64_t w16 = (width + 15) / 16 * 16;
    return mask == 33 ? 42 * w16 + 372 : 50 * w16 + 412;
}

TEST(ImageFilterLimits, SobelSizeQueriesReportOnlySizesThatFit)
{
    // The widest images whose buffers still fit, the first that do not, and
    // the widths that wrapped around before.
    const int widest3 = static_cast<int>((INT_MAX - 372) / 42 / 16 * 16);
    // The multiple of 16 matters, since one column more adds a full 16: 42949664 columns need
    // 2147483612 bytes, 35 short of INT_MAX, while 42949665 need 2147484412.
    const int widest5 = static_cast<int>((INT_MAX - 412) / 50 / 16 * 16);
    // A width of 85899360 with mask 55 needs 4294968412 bytes, which in 32 bits would wrap to 1116
    // and look like a valid size. At INT_MAX, rounding up to 16 already leaves the int range,
    // while INT_MAX - 15 is a multiple of 16 and goes past it in the multiplication.
    const struct {
        int width, mask;
    } cases[] = {{1, 33},           {1, 55},       {1000, 33},        {1000, 55},    {widest3, 33},
                 {widest3 + 1, 33}, {widest5, 55}, {widest5 + 1, 55}, {1 << 26, 33}, {1 << 26, 55},
                 {85899360, 55},    {INT_MAX, 33}, {INT_MAX - 15, 55}};
    using Query = IppStatus (*)(IppiSize, int, int*);
    for (Query query : {&ippiFilterSobelHorizGetBufferSize_8u16s_C1R, &ippiFilterSobelVertGetBufferSize_8u16s_C1R})
        for (const auto& c : cases) {
            const std::int64_t bytes = SobelBytes(c.width, c.mask);
            // A value no size can take, so that a refused query which wrote its result would show.
            int size = -1;
            const IppStatus status = query({c.width, 7}, c.mask, &size);
            if (bytes <= INT_MAX) {
                EXPECT_EQ(status, StatusOk) << c.width << " " << c.mask;
                EXPECT_EQ(size, bytes) << c.width << " " << c.mask;
            } else {
                EXPECT_EQ(status, StatusSizeError) << c.width << " " << c.mask;
                EXPECT_EQ(size, -1) << "the result is left alone";
            }
        }
}

// 16 R + 15, R = (width + mask width + 6) or (channels x width + 6), rounded down to 4.
std::int64_t WienerBytes(std::int64_t width, int maskWidth, int channels)
{
    // The mask width counts for one channel alone. Width 10 with mask width 3 gives 19, rounded
    // down to 16, and so 271 bytes; with three channels it gives 36 and 591 bytes.
    const std::int64_t r = (channels == 1 ? width + maskWidth + 6 : channels * width + 6) / 4 * 4;
    return 16 * r + 15;
}

TEST(ImageFilterLimits, WienerSizeQueryReportsOnlySizesThatFit)
{
    // R may be at most 134217724. One channel of width 134217718 with mask width 3 reaches
    // 134217727 and rounds down to that limit; 134217720 goes past it. With four channels a width
    // of INT_MAX would wrap in 32 bits to a plausible 15 bytes.
    const struct {
        int width, maskWidth, channels;
    } cases[] = {{10, 3, 1},       {10, 3, 3},       {134217718, 3, 1}, {134217720, 3, 1}, {44739240, 3, 3},
                 {44739243, 3, 3}, {33554430, 3, 4}, {33554432, 3, 4},  {INT_MAX, 3, 4},   {INT_MAX - 9, 2, 1}};
    for (const auto& c : cases) {
        const std::int64_t bytes = WienerBytes(c.width, c.maskWidth, c.channels);
        int size = -1;
        const IppStatus status = ippiFilterWienerGetBufferSize({c.width, 5}, {c.maskWidth, 3}, c.channels, &size);
        if (bytes <= INT_MAX) {
            EXPECT_EQ(status, StatusOk) << c.width << " x" << c.channels;
            EXPECT_EQ(size, bytes) << c.width << " x" << c.channels;
        } else {
            EXPECT_EQ(status, StatusSizeError) << c.width << " x" << c.channels;
            EXPECT_EQ(size, -1);
            // Nor does the filter take rows no reported buffer can hold.
            using Wiener =
                IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, IppiSize, IppiSize, IppiPoint, Ipp32f[], Ipp8u*);
            const Wiener filter = c.channels == 1   ? ippiFilterWiener_8u_C1R
                                  : c.channels == 3 ? ippiFilterWiener_8u_C3R
                                                    : ippiFilterWiener_8u_AC4R;
            Ipp32f noise[3] = {0.1f, 0.1f, 0.1f};
            EXPECT_EQ(filter(gByte, 1, gByte, 1, {c.width, 5}, {c.maskWidth, 3}, {0, 1}, noise, gByte), StatusSizeError)
                << "filter " << c.width << " x" << c.channels;
        }
    }
}

using RowColumnFilter = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, IppiSize, const Ipp32f*, int, int);

// The last two calls pair an anchor of INT_MIN with another bad argument: a step of 4 where 4
// pixels and 3 taps span 6 bytes, and a null source.
TEST(ImageFilterLimits, RowAndColumnFiltersRefuseAnAnchorOutsideTheKernel)
{
    const RowColumnFilter filters[] = {ippiFilterColumn32f_8u_C1R, ippiFilterColumn32f_8u_C3R,
                                       ippiFilterColumn32f_8u_C4R, ippiFilterRow32f_8u_C1R,
                                       ippiFilterRow32f_8u_C3R,    ippiFilterRow32f_8u_C4R};
    // Three taps: anchors 0 .. 2 are inside.
    const struct {
        int anchor;
        IppStatus expected;
    } cases[] = {{INT_MIN, StatusAnchorError}, {-1, StatusAnchorError},     {0, StatusOk}, {2, StatusOk},
                 {3, StatusAnchorError},       {INT_MAX, StatusAnchorError}};
    constexpr int kWidth = 4, kHeight = 3, kPixel = 4, kTaps = 3;
    // Room for the window of any anchor inside the kernel, around the region.
    constexpr int kStep = kPixel * (kWidth + 2 * kTaps);
    std::vector<Ipp8u> src(static_cast<std::size_t>(kStep) * (kHeight + 2 * kTaps), 9);
    // Byte 132 of 360, with a step of 40: this leaves three rows above and below the region and
    // three 4-byte pixels on either side.
    const Ipp8u* origin = src.data() + kStep * kTaps + kPixel * kTaps;
    for (RowColumnFilter filter : filters)
        for (const auto& c : cases) {
            std::vector<Ipp8u> dst(static_cast<std::size_t>(kStep) * kHeight, 0);
            EXPECT_EQ(filter(origin, kStep, dst.data(), kStep, {kWidth, kHeight}, gTaps, kTaps, c.anchor), c.expected)
                << c.anchor;
            // The taps add up to exactly 1, so an accepted anchor gives 9 from a source of 9s
            // wherever in it the window falls.
            if (c.expected != StatusOk)
                EXPECT_EQ(dst, std::vector<Ipp8u>(dst.size(), 0)) << "nothing written, anchor " << c.anchor;
            else
                EXPECT_EQ(dst[0], 9) << "a flat image stays flat";
        }
    // The checks the filters had keep their precedence over the anchor.
    EXPECT_EQ(ippiFilterRow32f_8u_C1R(origin, kWidth, gByte, kWidth, {kWidth, 1}, gTaps, kTaps, INT_MIN),
              StatusStepError);
    EXPECT_EQ(ippiFilterColumn32f_8u_C1R(nullptr, kStep, gByte, kStep, {kWidth, 1}, gTaps, kTaps, INT_MIN),
              StatusNullPointer);
}

// The convolution's sums wrap in 32 bits: computed here in 64 bits and
// reduced modulo 2^32, then clamped to a byte (divisor 1).
TEST(ImageFilterLimits, ConvolutionSumsPastTheIntRangeWrapAlikeInEveryColumn)
{
    // INT_MIN beside 1 shows the wrap without clamping everywhere: an even right-hand sample
    // cancels modulo 2^32, so column 0 (255, 248) gives 255, column 1 (248, 241) goes negative and
    // gives 0, and column 2 (241, 234) gives 241. The last pair stays inside 32 bits and clamps to
    // 0.
    const struct {
        Ipp32s w0, w1;
    } kernels[] = {{1 << 24, 1 << 24}, {INT_MAX, INT_MAX}, {INT_MIN, 1}, {INT_MIN, INT_MIN}, {-(1 << 23), 3}};
    // 40 columns: the vector loops take the first ones, the tail the rest.
    constexpr int kWidth = 40;
    // One sample more than there are pixels, as the window of column 39 reaches column 40.
    std::vector<Ipp8u> src(kWidth + 1);
    for (int i = 0; i <= kWidth; ++i)
        src[i] = static_cast<Ipp8u>(255 - 7 * i);
    for (const auto& k : kernels) {
        const Ipp32s kernel[2] = {k.w0, k.w1};
        std::vector<Ipp8u> dst(kWidth, 0);
        // Anchor (1, 0): the window of pixel x is source columns x and x + 1.
        ASSERT_EQ(ippiFilter_8u_C1R(src.data(), kWidth + 1, dst.data(), kWidth, {kWidth, 1}, kernel, {2, 1}, {1, 0}, 1),
                  StatusOk);
        for (int x = 0; x < kWidth; ++x) {
            // Window columns x .. x + 1; the kernel applied flipped.
            const std::int64_t exact = std::int64_t{k.w1} * src[x] + std::int64_t{k.w0} * src[x + 1];
            // Converting to unsigned keeps the low 32 bits, and reading them as signed gives the
            // wrapped sum. With both weights 2^24, column 0 is 503 x 2^24, whose low 32 bits read
            // as negative, so 0 is expected.
            const auto wrapped = static_cast<std::int32_t>(static_cast<std::uint32_t>(exact));
            const int expected = wrapped < 0 ? 0 : (wrapped > 255 ? 255 : wrapped);
            EXPECT_EQ(dst[x], expected) << "weights " << k.w0 << ", " << k.w1 << " column " << x;
        }
    }
}

} // namespace
} // namespace filter_limits_test
