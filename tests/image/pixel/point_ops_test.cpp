/*
 * Tests operations that replace each sample through a table or a formula, plus histograms and
 * random noise. The lookup and gamma tests recover a whole 256-entry table by sending every byte
 * value through the tested function, then compare it with a table built here. The histogram tests
 * recompute levels and bins from their definition, and the noise tests run a second copy of the
 * random generator in step with the tested one, so the order and number of draws matter. Further
 * tests compare the channel layouts with one another and fix the order in which bad arguments are
 * reported.
 */
#include <gtest/gtest.h>

#include "image/pixel/point_ops.h"
#include "tests/image/image_kit.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace point_ops_test {

using image_test::GuardedImage;

namespace {

// Maps all 256 values through a one-channel table entry point.
template <class Run>
std::vector<int> TableOf(Run run, std::vector<Ipp32s> levels, std::vector<Ipp32s> values)
{
    // Sample i of the source holds the value i, so after the call dst[i] is the table entry for i.
    // Levels and values must have the same length, since only the number of levels is passed.
    std::vector<Ipp8u> src(256), dst(256, 0);
    for (int i = 0; i < 256; ++i)
        src[i] = static_cast<Ipp8u>(i);
    // A fatal assertion cannot be used in a function that returns a value; after a failure the
    // returned table is still compared by the caller.
    EXPECT_EQ(run(src.data(), 256, dst.data(), 256, ImageSize{256, 1}, values.data(), levels.data(),
                  static_cast<int>(levels.size())),
              StatusOk);
    return {dst.begin(), dst.end()};
}

// The starting point of many expected tables: a sample that lies in no interval keeps its own
// value.
std::vector<int> Identity()
{
    std::vector<int> v(256);
    for (int i = 0; i < 256; ++i)
        v[i] = i;
    return v;
}

} // namespace

TEST(ImageLookupTables, StepTables)
{
    std::vector<int> expected = Identity();
    // Intervals include their lower level and exclude the upper one: 10 to 19 become 200 and 20
    // stays 20.
    for (int k = 10; k < 20; ++k)
        expected[k] = 200;
    EXPECT_EQ(TableOf(own::ippiLUT_8u_C1R, {10, 20}, {200, 7}), expected); // the last value is never used
    // One interval covers all bytes, and its value 300 is clamped to 255.
    EXPECT_EQ(TableOf(own::ippiLUT_8u_C1R, {0, 256}, {300, 0}), std::vector<int>(256, 255));
    expected = Identity();
    for (int k = 40; k < 60; ++k)
        expected[k] = 2;
    // The levels need not ascend. The interval from 50 to 40 is empty, so value 1 is never used,
    // and the one from 40 to 60 gives 2 to all its entries, 50 to 59 included.
    EXPECT_EQ(TableOf(own::ippiLUT_8u_C1R, {50, 40, 60}, {1, 2, 3}), expected);
}

// One-channel rows are looked up thirty-two samples at a time and the rest
// one by one: widths around that step, rows apart in memory, the destination
// the source itself, a table of scattered values; every sample through it,
// nothing past the row written.
TEST(ImageLookupTables, EverySampleOfEveryWidthThroughItsTable)
{
    std::mt19937 rng(107);
    std::vector<Ipp32s> levels(257), values(257);
    // Levels 0 to 256 in steps of one give each byte value an interval of its own, so the table is
    // simply the first 256 random values.
    for (int i = 0; i < 257; ++i)
        levels[i] = i, values[i] = static_cast<Ipp32s>(rng() % 256);
    for (int width : {1, 31, 32, 33, 64, 100})
        for (bool inPlace : {false, true}) {
            GuardedImage<Ipp8u> src(width, 3, 1), dst(width, 3, 1);
            src.FillRandom(rng, 0, 255);
            dst.Fill(0xEE);
            // Taken before the call, because in place the source is overwritten and could no
            // longer serve as the index.
            const auto before = src.Pixels();
            GuardedImage<Ipp8u>& out = inPlace ? src : dst;
            ASSERT_EQ(own::ippiLUT_8u_C1R(src.data(), src.step(), out.data(), out.step(), {width, 3}, values.data(),
                                          levels.data(), 257),
                      StatusOk);
            const auto got = out.Pixels();
            for (std::size_t i = 0; i < got.size(); ++i)
                ASSERT_EQ(got[i], values[before[i]]) << "width " << width << " sample " << i << " in place " << inPlace;
            // In place dst is not passed at all, but the guards of both images are checked on
            // every pass.
            EXPECT_TRUE(src.GuardsIntact() && dst.GuardsIntact()) << width;
        }
}

TEST(ImageLookupTables, LinearTables)
{
    std::vector<int> t = TableOf(own::ippiLUT_Linear_8u_C1R, {0, 4, 256}, {0, 1, 1});
    // Between 0 and 4 the line gives 0, 0.25, 0.5 and 0.75. Adding a half and cutting off the
    // fraction yields 0, 0, 1, 1, so an exact half goes up.
    EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 4), (std::vector<int>{0, 0, 1, 1}));
    // The interval ends before 255, which therefore keeps its own value; that happens to be the
    // value on the line as well.
    EXPECT_EQ(TableOf(own::ippiLUT_Linear_8u_C1R, {0, 255}, {0, 255}), Identity());
    // The last interval starts at 256: entry 255 keeps the value of [128, 256).
    t = TableOf(own::ippiLUT_Linear_8u_C1R, {0, 128, 256, 300}, {0, 100, 200, 50});
    // 255 lies 127 entries into [128, 256), where the values rise from 100 to 200: 100.5 +
    // 99.21875 = 199.71875, cut to 199.
    EXPECT_EQ(t[255], static_cast<int>(100.5 + 127 * 100.0 / 128));
    EXPECT_EQ(t[0], 0);
    // Values beyond 0..255 are clamped; a one-entry interval takes its value.
    t = TableOf(own::ippiLUT_Linear_8u_C1R, {10, 11, 20}, {-50, 900, 900});
    EXPECT_EQ(t[10], 0);
    EXPECT_EQ(t[15], 255);
    EXPECT_EQ(t[9], 9);
    EXPECT_EQ(t[20], 20);
}

TEST(ImageLookupTables, CubicTables)
{
    // Four collinear knots: the identity.
    EXPECT_EQ(TableOf(own::ippiLUT_Cubic_8u_C1R, {0, 64, 128, 192}, {0, 64, 128, 192}), Identity());
    // Knots on y = x^2 / 100: every interval's cubic is that parabola.
    std::vector<int> expected = Identity();
    // Only entries below the last level, 200, follow the curve. From 160 on, where 160 * 160 / 100
    // = 256, they are clamped to 255. No square ends in 50, so k * k / 100 is never an exact half
    // and the choice of rounding for ties cannot matter here.
    for (int k = 0; k < 200; ++k)
        expected[k] = std::min(255, static_cast<int>(std::lround(k * k / 100.0)));
    EXPECT_EQ(TableOf(own::ippiLUT_Cubic_8u_C1R, {0, 50, 100, 150, 200}, {0, 25, 100, 225, 400}), expected);
    // Fewer than four levels: the linear table.
    EXPECT_EQ(TableOf(own::ippiLUT_Cubic_8u_C1R, {0, 100, 200}, {30, 7, 240}),
              TableOf(own::ippiLUT_Linear_8u_C1R, {0, 100, 200}, {30, 7, 240}));
    // Two levels are too few for a cubic just as three are, and entries outside [3, 90) stay as
    // they are in both tables.
    EXPECT_EQ(TableOf(own::ippiLUT_Cubic_8u_C1R, {3, 90}, {50, 60}),
              TableOf(own::ippiLUT_Linear_8u_C1R, {3, 90}, {50, 60}));
}

TEST(ImageLookupTables, CubicKnotsThatRepeatALevelDoNotDivideByZero)
{
    // Knots 0 and 1 share level 0 and knots 3 and 4 level 30, so the cubics of
    // the intervals beside them have no solution; with division by zero and
    // invalid operations trapping, the call must still complete.
    feenableexcept(FE_DIVBYZERO | FE_INVALID);
    const std::vector<int> t = TableOf(own::ippiLUT_Cubic_8u_C1R, {0, 0, 10, 30, 30, 40}, {5, 9, 50, 90, 70, 100});
    // The traps belong to the thread, so they are switched off again before anything else runs;
    // left on, a harmless division elsewhere could end the whole test program.
    fedisableexcept(FE_DIVBYZERO | FE_INVALID);
    // Interval [0, 10) is linear from 9 to 50; everything is within the table.
    EXPECT_EQ(t[0], 9);
    // 9.5 + 5 * 41 / 10 = 9.5 + 20.5 = 30, an exact result that needs no tolerance.
    EXPECT_EQ(t[5], static_cast<int>(9.5 + 5 * 41 / 10.0));
    for (int k = 40; k < 256; ++k)
        EXPECT_EQ(t[k], k);
}

TEST(ImageLookupTables, ChannelsChecksAndAlpha)
{
    // The channels have different numbers of levels, 2, 3, 4 and 4, so using the count or table of
    // a neighbouring channel would change the output.
    const Ipp32s l0[] = {0, 256}, l1[] = {0, 128, 256}, l2[] = {0, 64, 128, 256}, l3[] = {0, 100, 200, 256};
    const Ipp32s v0[] = {10, 10}, v1[] = {0, 255, 255}, v2[] = {255, 0, 0, 0}, v3[] = {0, 50, 100, 150};
    const Ipp32s* L[4] = {l0, l1, l2, l3};
    const Ipp32s* V[4] = {v0, v1, v2, v3};
    int n[4] = {2, 3, 4, 4};
    GuardedImage<Ipp8u> src(16, 3, 4), dst(16, 3, 4);
    std::mt19937 rng(104);
    src.FillRandom(rng, 0, 255);
    dst.Fill(0xEE);
    ASSERT_EQ(own::ippiLUT_Linear_8u_AC4R(src.data(), src.step(), dst.data(), dst.step(), {16, 3}, V, L, n), 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 16; ++x) {
            // Both knots of channel 0 have the value 10 and span all bytes, so whatever the random
            // source holds, the result is 10. Alpha keeps the fill of the destination.
            EXPECT_EQ(dst.at(x, y, 0), 10);
            EXPECT_EQ(dst.at(x, y, 3), 0xEE);
        }
    EXPECT_TRUE(dst.GuardsIntact());

    // Each channel maps through its own table; in place equals the copy.
    ASSERT_EQ(own::ippiLUT_8u_C4R(src.data(), src.step(), dst.data(), dst.step(), {16, 3}, V, L, n), 0);
    // The expected table of each channel comes from the one-channel function, which the tests
    // above check on its own. One row of pixels is compared.
    for (int c = 0; c < 4; ++c) {
        std::vector<int> table = TableOf(own::ippiLUT_8u_C1R, std::vector<Ipp32s>(L[c], L[c] + n[c]),
                                         std::vector<Ipp32s>(V[c], V[c] + n[c]));
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(dst.at(x, 1, c), table[src.at(x, 1, c)]) << c;
    }
    // Overwrites the source, so this has to follow the comparison above, which still needs the
    // original samples as indexes.
    ASSERT_EQ(own::ippiLUT_8u_C4IR(src.data(), src.step(), {16, 3}, V, L, n), 0);
    EXPECT_EQ(src.Pixels(), dst.Pixels());

    // Cubic with a channel of three levels: linear tables for all three channels.
    int n3[3] = {4, 4, 3};
    // Channel 2 gets the three-level table. Channels 0 and 1 have four levels and could be cubic,
    // yet one short channel turns all three linear.
    const Ipp32s* V3[3] = {v2, v3, v1};
    const Ipp32s* L3[3] = {l2, l3, l1};
    GuardedImage<Ipp8u> c3(20, 2, 3), cubic(20, 2, 3), linear(20, 2, 3);
    c3.FillRandom(rng, 0, 255);
    ASSERT_EQ(own::ippiLUT_Cubic_8u_C3R(c3.data(), c3.step(), cubic.data(), cubic.step(), {20, 2}, V3, L3, n3), 0);
    ASSERT_EQ(own::ippiLUT_Linear_8u_C3R(c3.data(), c3.step(), linear.data(), linear.step(), {20, 2}, V3, L3, n3), 0);
    EXPECT_EQ(cubic.Pixels(), linear.Pixels());

    // Checks: a bad count of channel 0 wins over a nil table of channel 1, both over a bad size.
    Ipp8u b[64] = {};
    // A single level encloses no interval, so the smallest valid count is 2.
    int bad[3] = {1, 4, 4};
    const Ipp32s* withNil[3] = {v2, nullptr, v1};
    EXPECT_EQ(own::ippiLUT_8u_C3R(b, 8, b, 8, {0, 1}, withNil, L3, bad), StatusLutLevelsError);
    EXPECT_EQ(own::ippiLUT_8u_C3R(b, 8, b, 8, {0, 1}, withNil, L3, n3), StatusNullPointer);
    // With the tables in order, the size is reported before the step; the next call has a valid
    // size and so reaches the step.
    EXPECT_EQ(own::ippiLUT_8u_C3R(b, 0, b, 8, {0, 1}, V3, L3, n3), StatusSizeError);
    EXPECT_EQ(own::ippiLUT_8u_C3R(b, 0, b, 8, {1, 1}, V3, L3, n3), StatusStepError);
    EXPECT_EQ(own::ippiLUT_8u_C3R(nullptr, 8, b, 8, {1, 1}, V3, L3, n3), StatusNullPointer);
    EXPECT_EQ(own::ippiLUT_8u_C1R(b, 8, b, 8, {1, 1}, v0, l0, 1), StatusLutLevelsError);
    // The one-channel form checks in a different order from the three-channel form: here size and
    // step both win over a bad level count, while above the count wins over the size.
    EXPECT_EQ(own::ippiLUT_8u_C1R(b, 0, b, 8, {1, 1}, v0, l0, 1), StatusStepError);
    EXPECT_EQ(own::ippiLUT_8u_C1R(b, 0, b, 8, {1, 0}, v0, l0, 1), StatusSizeError);
    EXPECT_EQ(own::ippiLUT_Cubic_8u_C1R(b, 8, b, 8, {1, 1}, nullptr, l0, 4), StatusNullPointer);
}

TEST(ImageLookupTables, Palettes)
{
    // The last index, 0xFF, has all bits set, so it tells whether the index is cut to the number
    // of bits asked for: with one bit it must select entry 1.
    const Ipp8u src[4] = {0, 1, 2, 0xFF};
    Ipp8u rgb[12] = {};
    std::vector<Ipp8u> palette(3 * 256);
    for (int i = 0; i < 3 * 256; ++i)
        palette[i] = static_cast<Ipp8u>(i * 7);
    ASSERT_EQ(own::ippiLUTPalette_8u24u_C1R(src, 4, rgb, 12, {4, 1}, palette.data(), 1), 0);
    // One bit: only the lowest bit selects the entry.
    const int index[4] = {0, 1, 0, 1};
    for (int x = 0; x < 4; ++x)
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(rgb[3 * x + b], palette[3 * index[x] + b]);
    std::vector<Ipp32u> words(256);
    // The index is in the lowest and the highest byte of the word, and the bytes between are
    // constant. Entry 255, for example, is 0xFFABCDFF, so a lost or swapped byte would show.
    for (int i = 0; i < 256; ++i)
        words[i] = 0x01000001u * static_cast<Ipp32u>(i) + 0xABCD00u;
    Ipp32u out[4] = {};
    ASSERT_EQ(own::ippiLUTPalette_8u32u_C1R(src, 4, out, 16, {4, 1}, words.data(), 8), 0);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(out[x], words[src[x]]);
    // Only 1 to 8 bits are valid; both neighbours of that range, 0 and 9, are refused.
    EXPECT_EQ(own::ippiLUTPalette_8u32u_C1R(src, 4, out, 16, {4, 1}, words.data(), 0), StatusOutOfRange);
    EXPECT_EQ(own::ippiLUTPalette_8u32u_C1R(src, 4, out, 16, {4, 1}, words.data(), 9), StatusOutOfRange);
    // The three calls carry the faults together and remove them one at a time: a null palette is
    // reported first, then the step, then the size. The bit count of 9 is wrong in each and is
    // never the one reported.
    EXPECT_EQ(own::ippiLUTPalette_8u24u_C1R(src, 0, rgb, 12, {0, 1}, palette.data(), 9), StatusStepError);
    EXPECT_EQ(own::ippiLUTPalette_8u24u_C1R(src, 4, rgb, 12, {0, 1}, palette.data(), 9), StatusSizeError);
    EXPECT_EQ(own::ippiLUTPalette_8u24u_C1R(src, 0, rgb, 12, {0, 1}, nullptr, 9), StatusNullPointer);
}

namespace {

// The BT.709 curves, the linear segments exactly (4.5 x is a tie only for odd
// x), the power segments in long double, rounded to nearest with ties to even.
int Forward(int x)
{
    // The linear part ends between 4 and 5, since 4 / 255 is about 0.0157 and 5 / 255 about
    // 0.0196. The ties within it are 4.5, which goes to 4, and 13.5, which goes to 14. Ties to
    // even rely on the default rounding mode being in force.
    const long double l = x / 255.0L;
    return static_cast<int>(l < 0.018L ? std::nearbyint(4.5 * x)
                                       : std::nearbyint(255 * (1.099L * std::pow(l, 0.45L) - 0.099L)));
}
int Inverse(int x)
{
    // The linear part holds up to 20, since 20 / 255 is about 0.078 and 21 / 255 about 0.082. The
    // values checked for 20 and 21 below, 4 and 5, thus sit on either side of the join.
    const long double v = x / 255.0L;
    return static_cast<int>(v < 0.081L ? std::nearbyint(x / 4.5)
                                       : std::nearbyint(255 * std::pow((v + 0.099L) / 1.099L, 1 / 0.45L)));
}

std::vector<int> GammaTable(IppStatus (*run)(Ipp8u*, int, ImageSize))
{
    std::vector<Ipp8u> px(3 * 256);
    // The three samples of pixel i all hold i, so one call over 256 pixels gives the table three
    // times, once per channel, and the copies must agree.
    for (int i = 0; i < 3 * 256; ++i)
        px[i] = static_cast<Ipp8u>(i / 3);
    EXPECT_EQ(run(px.data(), 3 * 256, {256, 1}), 0);
    std::vector<int> t(256);
    for (int i = 0; i < 256; ++i) {
        t[i] = px[3 * i];
        EXPECT_EQ(px[3 * i + 1], t[i]);
        EXPECT_EQ(px[3 * i + 2], t[i]);
    }
    return t;
}

} // namespace

TEST(ImageGamma, TablesFollowTheCurves)
{
    const std::vector<int> fwd = GammaTable(own::ippiGammaFwd_8u_C3IR), inv = GammaTable(own::ippiGammaInv_8u_C3IR);
    for (int x = 0; x < 256; ++x) {
        EXPECT_EQ(fwd[x], Forward(x)) << x;
        EXPECT_EQ(inv[x], Inverse(x)) << x;
    }
    EXPECT_EQ(fwd[1], 4);
    EXPECT_EQ(fwd[3], 14);
    EXPECT_EQ(fwd[4], 18);
    EXPECT_EQ(fwd[5], 23);
    EXPECT_EQ((std::vector<int>{fwd[64], fwd[128], inv[64], inv[128], inv[20], inv[21], inv[255]}),
              (std::vector<int>{125, 180, 20, 67, 4, 5, 255}));
    // The round trip is exact only up to 86. Both 86 and 87 go forward to 147, which can return to
    // just one of them, so the first loss is at 87.
    for (int x = 0; x <= 86; ++x)
        EXPECT_EQ(inv[fwd[x]], x) << x;
    EXPECT_EQ(fwd[87], 147);
    EXPECT_EQ(inv[147], 86);
    // The other direction loses values at the dark end: the inverse of 1 is 1 / 4.5, which rounds
    // to 0, and 0 stays 0.
    EXPECT_EQ(fwd[inv[1]], 0);
}

TEST(ImageGamma, LayoutsAndChecks)
{
    std::mt19937 rng(105);
    const std::vector<int> fwd = GammaTable(own::ippiGammaFwd_8u_C3IR), inv = GammaTable(own::ippiGammaInv_8u_C3IR);
    using Run = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, ImageSize);
    struct Case {
        Run run;
        int pixel;
        const std::vector<int>* table;
    };
    // The same checks run for both directions and both layouts. The pixel size decides how the
    // images are built and whether the alpha check applies.
    for (const Case& c : {Case{own::ippiGammaFwd_8u_C3R, 3, &fwd}, Case{own::ippiGammaFwd_8u_AC4R, 4, &fwd},
                          Case{own::ippiGammaInv_8u_C3R, 3, &inv}, Case{own::ippiGammaInv_8u_AC4R, 4, &inv}}) {
        GuardedImage<Ipp8u> src(9, 4, c.pixel), dst(9, 4, c.pixel);
        src.FillRandom(rng, 0, 255);
        dst.Fill(0xEE);
        ASSERT_EQ(c.run(src.data(), src.step(), dst.data(), dst.step(), {9, 4}), 0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 9; ++x) {
                for (int ch = 0; ch < 3; ++ch)
                    EXPECT_EQ(dst.at(x, y, ch), (*c.table)[src.at(x, y, ch)]);
                if (c.pixel == 4) {
                    EXPECT_EQ(dst.at(x, y, 3), 0xEE);
                }
            }
        EXPECT_TRUE(dst.GuardsIntact());
        Ipp8u b[8];
        // The three calls fix the order: a null pointer before a zero width, and a zero width
        // before a zero step.
        EXPECT_EQ(c.run(b, 8, nullptr, 8, {0, 1}), StatusNullPointer);
        EXPECT_EQ(c.run(b, 0, b, 8, {0, 1}), StatusSizeError);
        EXPECT_EQ(c.run(b, 8, b, 0, {1, 1}), StatusStepError);
    }
    EXPECT_EQ(own::ippiGammaFwd_8u_C3IR(nullptr, 8, {0, 1}), StatusNullPointer);
}

namespace {

// For n levels there are n - 1 bins; bin i counts the samples from level i up to, but not
// including, level i + 1.
struct HistogramResult {
    std::vector<int> levels, bins;
};

// Levels from their definition and bins counted directly from the samples.
HistogramResult ExpectedHistogram(const std::vector<int>& samples, int n, int lower, int upper)
{
    HistogramResult r;
    // The difference is taken in long long because two int bounds can lie further apart than an
    // int can hold. Division cuts towards zero, so the remainder has the sign of the span.
    const long long span = static_cast<long long>(upper) - lower, q = span / (n - 1), rem = span - q * (n - 1);
    long long level = lower;
    r.levels.push_back(lower);
    for (int k = 0; k < n - 1; ++k) {
        // The first |rem| steps are one longer, in the direction of the span. For five levels from
        // 0 to 255, q is 63 and rem is 3, which gives 64, 128, 192 and 255. For four levels from 2
        // to 0, q is 0 and rem is -2, which gives 1, 0 and 0.
        level += q + (k < std::llabs(rem) ? (rem < 0 ? -1 : 1) : 0);
        r.levels.push_back(static_cast<int>(level));
    }
    for (int i = 0; i < n - 1; ++i) {
        int count = 0;
        // With falling levels no sample can satisfy both conditions, so such bins are expected to
        // be 0, not an error.
        for (int v : samples)
            count += v >= r.levels[i] && v < r.levels[i + 1];
        r.bins.push_back(count);
    }
    return r;
}

} // namespace

TEST(ImageHistogram, LevelsAndBinsOfOneChannel)
{
    // Where levels are written out they check the reference function itself; an empty list means
    // that only the tested function is compared with the reference.
    struct Case {
        int n, lower, upper;
        std::vector<int> levels;
    };
    const Case cases[] = {{2, 0, 256, {0, 256}},
                          {5, 0, 255, {0, 64, 128, 192, 255}},
                          {3, 10, 0, {10, 5, 0}},
                          {4, 2, 0, {2, 1, 0, 0}},
                          {2, -100, 400, {-100, 400}},
                          {7, 3, 250, {}},
                          {9, 250, -3, {}},
                          {256, 0, 255, {}}};
    std::mt19937 rng(106);
    // 23 samples a row: the per-sample loop alone; 75: two runs of 32 and a
    // remainder, with a flat stretch (one counter hit again and again).
    for (const int width : {23, 75}) {
        GuardedImage<Ipp8u> img(width, 7, 1);
        img.FillRandom(rng, 0, 255);
        // Makes sure that 255 occurs. The upper level is excluded, so ranges ending at 255 must
        // leave this sample out, while the range up to 256 must count it.
        img.at(0, 0) = 255;
        // The stretch covers columns 30 to 69 and so runs across the boundaries at 32 and 64. At
        // width 23 the loop does nothing.
        for (int x = 30; x < width && x < 70; ++x)
            img.at(x, 2) = 77;
        std::vector<int> samples;
        for (Ipp8u v : img.Pixels())
            samples.push_back(v);
        for (const Case& c : cases) {
            // The cells start at -7, so a function that added to the old contents, or skipped a
            // cell, would give wrong numbers.
            std::vector<Ipp32s> levels(c.n, -7), bins(c.n - 1, -7);
            ASSERT_EQ(own::ippiHistogramEven_8u_C1R(img.data(), img.step(), {width, 7}, bins.data(), levels.data(), c.n,
                                                    c.lower, c.upper),
                      0);
            const HistogramResult expected = ExpectedHistogram(samples, c.n, c.lower, c.upper);
            EXPECT_EQ(std::vector<int>(levels.begin(), levels.end()), expected.levels) << c.n << " " << c.lower;
            if (!c.levels.empty()) {
                EXPECT_EQ(expected.levels, c.levels);
            }
            EXPECT_EQ(std::vector<int>(bins.begin(), bins.end()), expected.bins)
                << c.n << " " << c.lower << " width " << width;
        }
    }
    Ipp32s levels[2], bins[1];
    Ipp8u b[4] = {};
    // The one-channel order is size, step, number of levels: all three calls pass a single level,
    // but only the last has nothing else wrong.
    EXPECT_EQ(own::ippiHistogramEven_8u_C1R(b, 4, {0, 1}, bins, levels, 1, 0, 256), StatusSizeError);
    EXPECT_EQ(own::ippiHistogramEven_8u_C1R(b, 0, {1, 1}, bins, levels, 1, 0, 256), StatusStepError);
    EXPECT_EQ(own::ippiHistogramEven_8u_C1R(b, 4, {1, 1}, bins, levels, 1, 0, 256), StatusLevelsError);
    EXPECT_EQ(own::ippiHistogramEven_8u_C1R(b, 4, {1, 1}, nullptr, levels, 2, 0, 256), StatusNullPointer);
}

// Images large enough to be counted a pair of neighbouring samples at a time,
// with rows of the kinds that choose between the ways of counting: noise, flat
// stretches, a period of five distinct pairs (which wraps the pair counters
// many times), rows whose kind changes between the rows that judge them, odd
// widths (a last sample of its own) and rows too short to be judged.
TEST(ImageHistogram, LargeImagesCountEverySampleOnce)
{
    enum class Rows { Noise, Flat, FivePairs, Mixed, Stripes };
    struct Case {
        int width, height;
        Rows rows;
    };
    // Each case holds at least 1024 * 256 = 262144 samples. The narrow one, 63 wide, reaches that
    // by its height.
    const Case cases[] = {{1021, 257, Rows::Noise}, {1024, 256, Rows::Flat},    {1030, 260, Rows::FivePairs},
                          {999, 263, Rows::Mixed},  {2048, 130, Rows::Stripes}, {63, 4200, Rows::Noise}};
    std::mt19937 rng(108);
    for (const Case& c : cases) {
        GuardedImage<Ipp8u> img(c.width, c.height, 1);
        img.FillRandom(rng, 0, 255);
        for (int y = 0; y < c.height; ++y) {
            // Mixed changes the kind on every row in a cycle of five, Stripes in bands of seven
            // rows. Kinds 0 and 4 match no rule below, so those rows stay noise; -1 marks images
            // that follow a single rule throughout.
            const int kind = c.rows == Rows::Mixed ? y % 5 : c.rows == Rows::Stripes ? (y / 7) % 3 : -1;
            for (int x = 0; x < c.width; ++x) {
                Ipp8u& v = img.at(x, y);
                if (c.rows == Rows::Flat || kind == 1) v = 200;
                // Values go from 3 to 228 in steps of 25 and repeat every ten columns. Taken two
                // at a time from column 0 they form just five pairs: (3, 28), (53, 78) and so on
                // up to (203, 228).
                if (c.rows == Rows::FivePairs || kind == 2) v = static_cast<Ipp8u>(x % 10 * 25 + 3);
                // Such a row begins as noise and turns flat after its first third, so its start
                // does not tell what the rest is like.
                if (kind == 3 && x > c.width / 3) v = 7;
            }
        }
        std::vector<int> expected(256, 0);
        for (Ipp8u v : img.Pixels())
            ++expected[v];
        // 257 levels from 0 to 256 make every bin one value wide, so bin v is simply the number of
        // samples equal to v.
        std::vector<Ipp32s> levels(257), bins(256, -7);
        ASSERT_EQ(own::ippiHistogramEven_8u_C1R(img.data(), img.step(), {c.width, c.height}, bins.data(), levels.data(),
                                                257, 0, 256),
                  0);
        EXPECT_EQ(std::vector<int>(bins.begin(), bins.end()), expected)
            << c.width << " x " << c.height << " rows " << static_cast<int>(c.rows);
    }
}

TEST(ImageHistogram, ChannelsAndChecks)
{
    std::mt19937 rng(107);
    for (int pixel : {3, 4}) {
        for (bool alpha : {false, true}) {
            // Three-byte pixels have no alpha form, which leaves three combinations: C3, C4 and
            // AC4. The last has four bytes per pixel but only three channels to count.
            if (pixel == 3 && alpha) continue;
            const int channels = pixel == 4 && !alpha ? 4 : 3;
            GuardedImage<Ipp8u> img(11, 5, pixel);
            img.FillRandom(rng, 0, 255);
            std::vector<std::vector<Ipp32s>> levels(channels), bins(channels);
            // Only the entries of counted channels are filled in; for C3 and AC4 the fourth stays
            // unset.
            Ipp32s* lp[4];
            Ipp32s* bp[4];
            int n[4] = {5, 2, 9, 3};
            // Each channel has a range of its own kind: one that leaves out 255, one bin that
            // takes every sample, a falling range whose bins stay 0, and one reaching beyond the
            // byte values on both sides.
            Ipp32s lower[4] = {0, 0, 250, -5}, upper[4] = {255, 256, 3, 300};
            for (int c = 0; c < channels; ++c) {
                levels[c].assign(n[c], 0);
                bins[c].assign(n[c] - 1, 0);
                lp[c] = levels[c].data();
                bp[c] = bins[c].data();
            }
            const IppStatus st =
                pixel == 3 ? own::ippiHistogramEven_8u_C3R(img.data(), img.step(), {11, 5}, bp, lp, n, lower, upper)
                : alpha    ? own::ippiHistogramEven_8u_AC4R(img.data(), img.step(), {11, 5}, bp, lp, n, lower, upper)
                           : own::ippiHistogramEven_8u_C4R(img.data(), img.step(), {11, 5}, bp, lp, n, lower, upper);
            ASSERT_EQ(st, 0);
            for (int c = 0; c < channels; ++c) {
                std::vector<int> samples;
                for (int y = 0; y < 5; ++y)
                    for (int x = 0; x < 11; ++x)
                        samples.push_back(img.at(x, y, c));
                const HistogramResult expected = ExpectedHistogram(samples, n[c], lower[c], upper[c]);
                EXPECT_EQ(std::vector<int>(levels[c].begin(), levels[c].end()), expected.levels);
                EXPECT_EQ(std::vector<int>(bins[c].begin(), bins[c].end()), expected.bins);
            }
        }
    }
    // A bad count of channel 1 writes nothing, not even channel 0's levels; it wins over a bad size.
    Ipp32s l0[5] = {-7, -7, -7, -7, -7}, l1[5], l2[5], b0[4] = {-7, -7, -7, -7}, b1[4], b2[4];
    Ipp32s* lp[3] = {l0, l1, l2};
    Ipp32s* bp[3] = {b0, b1, b2};
    int n[3] = {5, 1, 5};
    Ipp32s lower[3] = {0, 0, 0}, upper[3] = {255, 255, 255};
    Ipp8u b[16] = {};
    EXPECT_EQ(own::ippiHistogramEven_8u_C3R(b, 16, {2, 1}, bp, lp, n, lower, upper), StatusLevelsError);
    // Channel 0 is valid and would be handled first, so its untouched cells prove that the counts
    // of all channels are checked before anything is written.
    EXPECT_EQ(l0[0], -7);
    EXPECT_EQ(b0[0], -7);
    // In the one-channel form above a zero width wins over a bad level count; here it is the other
    // way round. Once the count is corrected, the same call reports the size.
    EXPECT_EQ(own::ippiHistogramEven_8u_C3R(b, 16, {0, 1}, bp, lp, n, lower, upper), StatusLevelsError);
    n[1] = 5;
    EXPECT_EQ(own::ippiHistogramEven_8u_C3R(b, 16, {0, 1}, bp, lp, n, lower, upper), StatusSizeError);
    EXPECT_EQ(own::ippiHistogramEven_8u_C3R(b, 16, {2, 1}, bp, lp, n, nullptr, upper), StatusNullPointer);
}

namespace {

// The generator from its definition, for checking the uniform noise value by value.
struct Reference {
    // x0 is the newest of the last three values and x2 the oldest, y belongs to a second generator
    // that is added in, and c is the borrow, either 0 or -1.
    std::uint32_t x0, x1, x2, y = 1131199209u;
    std::int32_t c = -1;
    // x2 is computed from x1, which works because members are initialised in the order of their
    // declaration; x1 must stay declared before x2.
    explicit Reference(std::uint32_t seed) : x0(seed), x1(69069u * seed + 1013904243u), x2(69069u * x1 + 1013904243u) {}
    // All sums wrap modulo 2^32. The difference x1 - x2 plus the borrow is taken; if its top bit
    // is set, the next borrow becomes -1 and 18 is subtracted. That result is kept as the newest
    // value, while the caller gets it with y added, read as a signed number. The borrow has to be
    // decided before the 18 comes off.
    std::int32_t Next()
    {
        y = 69069u * y + 1013904243u;
        std::uint32_t t = x1 + static_cast<std::uint32_t>(c) - x2;
        c = static_cast<std::int32_t>(t) < 0 ? -1 : 0;
        if (c) t -= 18;
        x2 = x1, x1 = x0, x0 = t;
        return static_cast<std::int32_t>(t + y);
    }
};

using NoiseRun = IppStatus (*)(Ipp8u*, int, ImageSize, Ipp8u, Ipp8u, unsigned int*);

} // namespace

TEST(ImageNoise, UniformNoiseFollowsTheGeneratorAndSaturates)
{
    GuardedImage<Ipp8u> img(13, 4, 1);
    std::mt19937 rng(155);
    img.FillRandom(rng, 0, 255);
    const std::vector<Ipp8u> before = img.Pixels();
    unsigned int seed = 123456789u;
    ASSERT_EQ(own::ippiAddRandUniform_Direct_8u_C1IR(img.data(), img.step(), {13, 4}, 20, 90, &seed), 0);
    Reference ref(123456789u);
    // Raw values run from -2^31 to 2^31 - 1. Times 70 / 2^32 they lie from -35 up to, but not
    // including, 35, and adding the midpoint 55 gives 20 up to 90. After truncation the noise is
    // 20 to 89.
    const double scale = 70 * std::ldexp(1.0, -32), mid = 55;
    std::size_t i = 0;
    for (Ipp8u v : img.Pixels()) {
        const long n = static_cast<long>(std::trunc(ref.Next() * scale + mid));
        // The tolerance is 0, so each sample must match exactly. The reference draws once per
        // sample, row by row; a draw too many or too few would shift all that follow.
        EXPECT_NEAR(v, std::clamp<long>(before[i++] + n, 0, 255), 0) << i;
    }
    // The seed handed back is the newest state word of the generator, not the last noise value,
    // which has y added.
    EXPECT_EQ(seed, ref.x0);
    EXPECT_TRUE(img.GuardsIntact());

    // low = high = 0 changes nothing but still hands back a new seed.
    const std::vector<Ipp8u> now = img.Pixels();
    unsigned int again = 5;
    // The noise is always 0 here, yet the generator still has to run, so that the next call does
    // not repeat this sequence.
    ASSERT_EQ(own::ippiAddRandUniform_Direct_8u_C1IR(img.data(), img.step(), {13, 4}, 0, 0, &again), 0);
    EXPECT_EQ(img.Pixels(), now);
    EXPECT_NE(again, 5u);
    // 250 + 10 saturates at 255.
    Ipp8u px[2] = {250, 3};
    unsigned int s = 1;
    // Equal bounds give a scale of 0 and leave the midpoint, so exactly 10 is added: 3 becomes 13.
    ASSERT_EQ(own::ippiAddRandUniform_Direct_8u_C1IR(px, 2, {2, 1}, 10, 10, &s), 0);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 13);
    // A Gaussian noise of deviation 0 adds the mean.
    ASSERT_EQ(own::ippiAddRandGauss_Direct_8u_C1IR(px, 2, {2, 1}, 7, 0, &s), 0);
    // 13 + 7 = 20. Only this pixel is compared, since the other was already at 255.
    EXPECT_EQ(px[1], 20);
}

TEST(ImageNoise, GaussianNoiseByThePolarMethod)
{
    // Pairs of raw values scaled by 2^-31 are drawn until they fall inside the
    // unit circle; each pair gives two values, the second kept for the next
    // sample, across rows.
    GuardedImage<Ipp8u> img(5, 3, 1);
    // With a constant image, the result is 100 plus the noise, so the noise can be read off unless
    // it was clamped.
    img.Fill(100);
    unsigned int seed = 2024;
    ASSERT_EQ(own::ippiAddRandGauss_Direct_8u_C1IR(img.data(), img.step(), {5, 3}, 60, 25, &seed), 0);
    Reference ref(2024);
    const double k31 = std::ldexp(1.0, -31);
    std::vector<int> expected;
    while (expected.size() < 15) {
        double u1, u2, s;
        do {
            u1 = ref.Next() * k31;
            u2 = ref.Next() * k31;
            s = u1 * u1 + u2 * u2;
        } while (s >= 1 || s == 0);
        const double m = std::sqrt(-2 * std::log(s) / s);
        // The order matters: the value from the first draw goes to the earlier sample. With rows
        // of five, the third pair serves the last sample of row 0 and the first of row 1.
        for (double u : {u1, u2})
            expected.push_back(std::clamp(100 + static_cast<int>(std::trunc(25 * m * u + 60)), 0, 255));
    }
    // Fifteen samples need eight pairs, so a sixteenth value was computed and is dropped. Its raw
    // value has been drawn all the same and is part of the state that the returned seed is
    // compared with.
    expected.resize(15);
    const std::vector<Ipp8u> got = img.Pixels();
    EXPECT_EQ(std::vector<int>(got.begin(), got.end()), expected);
    EXPECT_EQ(seed, ref.x0);
}

TEST(ImageNoise, RepeatsForASeedAndAlphaForms)
{
    // The two numbers go in as fourth and fifth arguments: lower and upper bound for the uniform
    // noise, mean and deviation for the Gaussian one.
    struct Family {
        const char* name;
        NoiseRun c1, c3, c4, ac4;
        Ipp8u a, b;
    };
    const Family families[] = {
        {"uniform", own::ippiAddRandUniform_Direct_8u_C1IR, own::ippiAddRandUniform_Direct_8u_C3IR,
         own::ippiAddRandUniform_Direct_8u_C4IR, own::ippiAddRandUniform_Direct_8u_AC4IR, 10, 60},
        {"gauss", own::ippiAddRandGauss_Direct_8u_C1IR, own::ippiAddRandGauss_Direct_8u_C3IR,
         own::ippiAddRandGauss_Direct_8u_C4IR, own::ippiAddRandGauss_Direct_8u_AC4IR, 30, 20},
    };
    std::mt19937 rng(156);
    for (const Family& f : families) {
        // The same seed on the same data gives the same image and the same next seed.
        GuardedImage<Ipp8u> a(7, 5, 3), b(7, 5, 3);
        a.FillRandom(rng, 0, 255);
        for (int y = 0; y < 5; ++y)
            for (int i = 0; i < 21; ++i)
                b.row(y)[i] = a.row(y)[i];
        unsigned int sa = 42, sb = 42;
        ASSERT_EQ(f.c3(a.data(), a.step(), {7, 5}, f.a, f.b, &sa), 0);
        ASSERT_EQ(f.c3(b.data(), b.step(), {7, 5}, f.a, f.b, &sb), 0);
        EXPECT_EQ(a.Pixels(), b.Pixels()) << f.name;
        EXPECT_EQ(sa, sb) << f.name;
        EXPECT_NE(sa, 42u) << f.name;

        // AC4 equals C3 on the colour channels and leaves alpha; C4 gives alpha values of its own.
        GuardedImage<Ipp8u> c3(6, 4, 3), ac4(6, 4, 4), c4(6, 4, 4);
        c3.FillRandom(rng, 0, 255);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                for (int c = 0; c < 3; ++c)
                    ac4.at(x, y, c) = c4.at(x, y, c) = c3.at(x, y, c);
                ac4.at(x, y, 3) = c4.at(x, y, 3) = 128;
            }
        // The three layouts start from the same seed on the same colours, so differences can come
        // only from how many values each draws per pixel.
        unsigned int s3 = 9, s4 = 9, sc4 = 9;
        ASSERT_EQ(f.c3(c3.data(), c3.step(), {6, 4}, f.a, f.b, &s3), 0);
        ASSERT_EQ(f.ac4(ac4.data(), ac4.step(), {6, 4}, f.a, f.b, &s4), 0);
        ASSERT_EQ(f.c4(c4.data(), c4.step(), {6, 4}, f.a, f.b, &sc4), 0);
        // Equal final seeds mean that AC4 draws nothing for alpha. C4 does draw for it, so its
        // seed is not compared.
        EXPECT_EQ(s3, s4) << f.name;
        int alphaChanged = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(ac4.at(x, y, c), c3.at(x, y, c)) << f.name;
                EXPECT_EQ(ac4.at(x, y, 3), 128) << f.name;
                // A Gaussian value may truncate to 0 and leave a sample as it was, so the test
                // asks for at least one changed alpha, not for all.
                alphaChanged += c4.at(x, y, 3) != 128;
            }
        EXPECT_GT(alphaChanged, 0) << f.name;
        // C3 equals C1 over three times the width.
        GuardedImage<Ipp8u> wide(18, 4, 1);
        c3.FillRandom(rng, 0, 255);
        // A row of 6 pixels with 3 channels becomes 18 single samples in the same order. Equal
        // results then mean that C3 draws one value per sample in memory order and treats the
        // channels alike.
        for (int y = 0; y < 4; ++y)
            for (int i = 0; i < 18; ++i)
                wide.row(y)[i] = c3.row(y)[i];
        unsigned int s1 = 77;
        s3 = 77;
        ASSERT_EQ(f.c3(c3.data(), c3.step(), {6, 4}, f.a, f.b, &s3), 0);
        ASSERT_EQ(f.c1(wide.data(), wide.step(), {18, 4}, f.a, f.b, &s1), 0);
        EXPECT_EQ(c3.Pixels(), wide.Pixels()) << f.name;

        // Checks: the interleaved forms test the width first; nothing changes on failure.
        unsigned int seed = 3;
        Ipp8u px[8] = {};
        // Each of these four calls has both a null image and a zero width. C3 and C4 report the
        // size, while C1 and AC4 report the pointer.
        EXPECT_EQ(f.c3(nullptr, 8, {0, 1}, 1, 2, &seed), StatusSizeError);
        EXPECT_EQ(f.c4(nullptr, 8, {0, 1}, 1, 2, &seed), StatusSizeError);
        EXPECT_EQ(f.c1(nullptr, 8, {0, 1}, 1, 2, &seed), StatusNullPointer);
        EXPECT_EQ(f.ac4(nullptr, 8, {0, 1}, 1, 2, &seed), StatusNullPointer);
        EXPECT_EQ(f.c1(px, 8, {1, 1}, 1, 2, nullptr), StatusNullPointer);
        EXPECT_EQ(f.c1(px, 0, {1, 0}, 1, 2, &seed), StatusSizeError);
        EXPECT_EQ(f.ac4(px, 0, {1, 1}, 1, 2, &seed), StatusStepError);
        // None of the refused calls may advance the seed, so a caller can correct the arguments
        // and still get the sequence it asked for.
        EXPECT_EQ(seed, 3u);
    }
}

} // namespace point_ops_test
