/*
 * Runs the min, max, median and box filters, and the cross and colour medians, and compares their
 * output byte by byte with slow references worked out straight from each window. RankCases and
 * CodedCases tabulate the entry points with the facts that pick a reference; CheckAgainstWindows
 * makes one call and checks it through Reference, which turns to BoxMean for box masks. Source
 * frames hold just the pixels a mask reaches and lie against a guard page. Seeded generators are
 * shared across the loops, so adding or reordering a case changes the data of those after it.
 */
#include <gtest/gtest.h>

#include "image/filters/rank_filters.h"
#include "tests/image/image_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace rank_filters_test {

using image_test::GuardedImage;

namespace {

using MaskRun = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, ImageSize, ImageSize, ImagePoint);

enum class Kind { min, max, median, box };

// Ties an entry point to its prediction: pixel is the channel count given to both images, and kind
// selects the branch in Reference and the status column in the argument test.
struct RankCase {
    std::string name;
    MaskRun run;
    int pixel; // bytes a pixel, all filtered
    Kind kind;
};

std::vector<RankCase> RankCases()
{
    return {
        {"Min C1", own::ippiFilterMin_8u_C1R, 1, Kind::min},
        {"Min C3", own::ippiFilterMin_8u_C3R, 3, Kind::min},
        {"Min C4", own::ippiFilterMin_8u_C4R, 4, Kind::min},
        {"Max C1", own::ippiFilterMax_8u_C1R, 1, Kind::max},
        {"Max C3", own::ippiFilterMax_8u_C3R, 3, Kind::max},
        {"Max C4", own::ippiFilterMax_8u_C4R, 4, Kind::max},
        {"Median C1", own::ippiFilterMedian_8u_C1R, 1, Kind::median},
        {"Median C3", own::ippiFilterMedian_8u_C3R, 3, Kind::median},
        {"Median C4", own::ippiFilterMedian_8u_C4R, 4, Kind::median},
        {"Box C1", own::ippiFilterBox_8u_C1R, 1, Kind::box},
        {"Box C3", own::ippiFilterBox_8u_C3R, 3, Kind::box},
        {"Box C4", own::ippiFilterBox_8u_C4R, 4, Kind::box},
    };
}

// The box mean as the fixed-point pair defines it: x = 1 / area as a float,
// v = x 2^32 + 9e-6 truncated, doubled until its top bit is set (n times, at
// most 24), multiplier = (v >> 20) + 1, shift = n + 12; 1 / 1 is (8, 256).
// Masks above 8100 pixels: the float mean truncated after adding 9e-6.
int BoxMean(long long sum, int area)
{
    // The reciprocal is narrowed to float before either path uses it. Keeping more digits here
    // could shift the results, and the comparisons with the filters are exact.
    const float x = static_cast<float>(1.0L / area);
    if (area > 8100) return static_cast<int>(sum * static_cast<long double>(x) + static_cast<long double>(9e-6f));
    // Area 1 needs a pair of its own: x = 1 would make v equal 2^32, which does not fit 32 bits.
    // With (256, 8) the sum comes back unchanged.
    std::uint64_t multiplier = 256, shift = 8;
    if (area != 1) {
        // Area 100 traced: v = 42949672, six doublings set bit 31, so the multiplier is 2621 + 1 =
        // 2622 and the shift 18. A sum of 4699 gives 4699 * 2622 >> 18 = 47, although 4699 / 100
        // floors to 46.
        std::uint32_t v = static_cast<std::uint32_t>(
            std::trunc(static_cast<long double>(x) * 4294967296.0L + static_cast<long double>(9e-6f)));
        int n = 0;
        while (!(v & 0x80000000u) && n < 24)
            v <<= 1, ++n;
        // The + 1 keeps exact multiples from falling one short. For area 9 the sum 9 gives 9 *
        // 3641 >> 15 = 1, while 3640 would give 0.
        multiplier = (v >> 20) + 1;
        shift = n + 12;
    }
    return static_cast<int>((static_cast<std::uint64_t>(sum) * multiplier) >> shift) & 0xFF;
}

// The window of destination (x, y) in frame coordinates is (x .. x + mw - 1, y .. y + mh - 1).
int Reference(Kind kind, const GuardedImage<Ipp8u>& frame, int x, int y, int c, ImageSize mask)
{
    static std::vector<int> v; // reused: the reference runs for every output byte
    v.clear();
    for (int j = 0; j < mask.height; ++j)
        for (int i = 0; i < mask.width; ++i)
            v.push_back(frame.at(x + i, y + j, c));
    switch (kind) {
    case Kind::min: return *std::min_element(v.begin(), v.end());
    case Kind::max: return *std::max_element(v.begin(), v.end());
    // The tests give the median odd mask sides, so the count is odd and this index is the true
    // middle: 4 of 9 values.
    case Kind::median: std::sort(v.begin(), v.end()); return v[v.size() / 2];
    case Kind::box: {
        long long sum = 0;
        for (int s : v)
            sum += s;
        return BoxMean(sum, mask.width * mask.height);
    }
    }
    // Reached just by a value outside Kind; -1 cannot equal a destination byte, so the comparison
    // would fail.
    return -1;
}

// Runs the filter on a source frame that holds exactly the pixels the mask
// reaches, placed against a guard page after it (atEnd) or before it, and
// compares every destination byte with the window definition.
void CheckAgainstWindows(const RankCase& rc, ImageSize roi, ImageSize mask, ImagePoint anchor, std::mt19937& rng,
                         bool atEnd, bool smooth = false)
{
    const std::string what = rc.name + " roi " + std::to_string(roi.width) + "x" + std::to_string(roi.height) +
                             " mask " + std::to_string(mask.width) + "x" + std::to_string(mask.height) + " anchor " +
                             std::to_string(anchor.x) + "," + std::to_string(anchor.y);
    // A roi 4 wide under a mask 3 wide needs a frame 6 wide. The call receives the frame pixel at
    // the anchor as its source, so the window of destination x starts at frame column x whatever
    // the anchor is, and Reference needs no anchor.
    GuardedImage<Ipp8u> frame(roi.width + mask.width - 1, roi.height + mask.height - 1, rc.pixel, 0, atEnd);
    if (smooth) // values in a narrow band exercise ties and the histogram's short moves
        frame.FillRandom(rng, 100, 104);
    else
        frame.FillRandom(rng, 0, 255);
    GuardedImage<Ipp8u> dst(roi.width, roi.height, rc.pixel);
    // Preset so that a byte the filter leaves unwritten shows up, unless the expected value
    // happens to be 0xEE.
    dst.Fill(0xEE);
    // A failed ASSERT returns from this function and not from the test that called it, so the
    // caller's loops go on to the next case.
    ASSERT_EQ(rc.run(frame.pixel(anchor.x, anchor.y), frame.step(), dst.data(), dst.step(), roi, mask, anchor),
              StatusOk)
        << what;
    for (int y = 0; y < roi.height; ++y)
        for (int x = 0; x < roi.width; ++x)
            for (int c = 0; c < rc.pixel; ++c)
                ASSERT_EQ(dst.at(x, y, c), Reference(rc.kind, frame, x, y, c, mask))
                    << what << " at " << x << "," << y << "," << c;
    // The loop above looks at the roi alone; this catches writes around it.
    EXPECT_TRUE(dst.GuardsIntact()) << what;
}

} // namespace

TEST(ImageRankFilters, EveryOutputEqualsItsWindowDefinitionOnRandomMasksAndAnchors)
{
    std::mt19937 rng(62);
    std::uniform_int_distribution<int> roiSide(1, 19), maskSide(1, 7);
    for (const RankCase& rc : RankCases())
        for (int round = 0; round < 24; ++round) {
            // Braced initialisers are evaluated left to right, so the width is drawn before the
            // height and the seed repeats the same cases.
            ImageSize mask{maskSide(rng), maskSide(rng)};
            // Setting the low bit lifts an even side to the next odd one, 6 to 7, and stays within
            // the range of 7. It has to come before the anchor is drawn, since the final mask
            // bounds the anchor.
            if (rc.kind == Kind::median) mask = {mask.width | 1, mask.height | 1};
            const ImagePoint anchor{std::uniform_int_distribution<int>(0, mask.width - 1)(rng),
                                    std::uniform_int_distribution<int>(0, mask.height - 1)(rng)};
            const ImageSize roi{roiSide(rng), roiSide(rng)};
            // Taking the round modulo 2 and modulo 3 lets both kinds of data, narrow band and full
            // range, meet the guard page on both sides within the 24 rounds.
            CheckAgainstWindows(rc, roi, mask, anchor, rng, round % 2 == 0, round % 3 == 0);
        }
}

TEST(ImageRankFilters, EverySpecialMaskShapeAndSingleColumnsOrRows)
{
    // The shapes with kernels of their own, on ROIs of one column, one row and more.
    std::mt19937 rng(7);
    // Both sides of each mask are odd because the median forms refuse even ones.
    const std::vector<ImageSize> masks{{1, 1}, {1, 3}, {1, 5}, {3, 1}, {5, 1}, {3, 3}, {5, 5},
                                       {7, 7}, {3, 5}, {5, 3}, {7, 1}, {1, 7}, {1, 9}};
    const std::vector<ImageSize> rois{{1, 1}, {1, 6}, {6, 1}, {260, 2}};
    for (const RankCase& rc : RankCases())
        for (ImageSize mask : masks)
            for (ImageSize roi : rois) {
                // Guard pages after the frame for one anchor, before it for the other.
                CheckAgainstWindows(rc, roi, mask, {mask.width / 2, mask.height / 2}, rng, true);
                // With the anchor at the right end of the top row, windows extend mask.width - 1
                // pixels to the left of the source pixel and mask.height - 1 rows below it, with
                // nothing above or to the right.
                CheckAgainstWindows(rc, roi, mask, {mask.width - 1, 0}, rng, false);
            }
}

TEST(ImageRankFilters, ArgumentChecksInTheirOrder)
{
    Ipp8u buf[64] = {};
    const ImageSize roi{2, 2}, m3{3, 3};
    const ImagePoint a1{1, 1};
    struct Check {
        const char* what;
        const Ipp8u* src;
        int srcStep;
        ImageSize roi, mask;
        ImagePoint anchor;
        // Expected status by filter family. 0 marks arguments that family accepts, such as an even
        // mask outside the median, and the loop skips those.
        IppStatus minMax, median, box;
    };
    // Rows with two faults show which check comes first. Zero width with zero step gives -6 for
    // min, max and median but -14 for box, so box tests the steps before the size; a zero mask
    // side with a bad anchor gives -33, so the mask is tested before the anchor.
    const Check checks[] = {
        {"nil and zero width", nullptr, 8, {0, 2}, m3, a1, -8, -8, -8},
        {"zero width and zero step", buf + 20, 0, {0, 2}, m3, a1, -6, -6, -14},
        {"zero step and zero mask height", buf + 20, 0, roi, {3, 0}, a1, -14, -14, -14},
        {"zero mask width and bad anchor", buf + 20, 8, roi, {0, 3}, {5, 5}, -33, -33, -33},
        {"anchor at the mask width", buf + 20, 8, roi, m3, {3, 0}, -34, -34, -34},
        {"anchor at the mask height", buf + 20, 8, roi, m3, {0, 3}, -34, -34, -34},
        {"negative anchor", buf + 20, 8, roi, m3, {-1, 0}, -34, -34, -34},
        {"even mask width", buf + 20, 8, roi, {2, 3}, a1, 0, -33, 0},
        {"even mask height", buf + 20, 8, roi, {3, 4}, a1, 0, -33, 0},
        {"negative mask width", buf + 20, 8, roi, {-1, 3}, {0, 0}, -33, -33, -33},
    };
    for (const Check& c : checks)
        for (const RankCase& rc : RankCases()) {
            Ipp8u out[64];
            const IppStatus expected = rc.kind == Kind::median ? c.median : rc.kind == Kind::box ? c.box : c.minMax;
            if (expected == 0 || rc.pixel != 1) continue; // valid calls are covered above
            EXPECT_EQ(rc.run(c.src, c.srcStep, out, 8, c.roi, c.mask, c.anchor), expected) << rc.name << ": " << c.what;
        }
}

TEST(ImageRankFilters, BoxMeanRoundingAndPaths)
{
    // The 3x3 pair of the one- and four-channel entries (shift 15, multiplier
    // 3641) and the three-channel 3x3 path both give floor(s / 9) for every sum.
    for (int s = 0; s <= 2295; ++s)
        ASSERT_EQ(BoxMean(s, 9), s / 9) << s;
    // Area 100: one above floor(s / 100) just below the next multiple.
    EXPECT_EQ(BoxMean(4699, 100), 47);
    EXPECT_EQ(BoxMean(4700, 100), 47);
    // Never below the floor, at most one above it, exact on multiples.
    for (int area : {2, 3, 7, 16, 25, 100, 441, 8100})
        for (long long s = 0; s <= 255LL * area; s += 1 + area / 7) {
            // The stride 1 + area / 7 keeps the sweep short: it is 1 for areas 2 and 3, and 1158
            // for 8100, where 1784 sums are tried in place of over two million.
            const int r = BoxMean(s, area);
            ASSERT_GE(r, s / area) << area << " " << s;
            ASSERT_LE(r, s / area + 1) << area << " " << s;
            if (s % area == 0) {
                ASSERT_EQ(r, s / area) << area << " " << s;
            }
        }

    std::mt19937 rng(9);
    const RankCase c1{"Box C1", own::ippiFilterBox_8u_C1R, 1, Kind::box};
    const RankCase c3{"Box C3", own::ippiFilterBox_8u_C3R, 3, Kind::box};
    const RankCase c4{"Box C4", own::ippiFilterBox_8u_C4R, 4, Kind::box};
    for (const RankCase* rc : {&c1, &c3, &c4}) {
        CheckAgainstWindows(*rc, {4, 2}, {90, 90}, {89, 89}, rng, true);    // the integer path's largest mask
        // 1 * 8101 is the first area past the 8100 limit in BoxMean, and 91 * 90 = 8190 passes it
        // with a wide mask, so both must take the float mean.
        CheckAgainstWindows(*rc, {3, 2}, {1, 8101}, {0, 8100}, rng, false); // the float path
        CheckAgainstWindows(*rc, {3, 1}, {91, 90}, {0, 0}, rng, true);
        // Covers the nine anchors a 3x3 mask can have, changing the side of the guard page from
        // one to the next.
        for (int ay = 0; ay < 3; ++ay)
            for (int ax = 0; ax < 3; ++ax)
                CheckAgainstWindows(*rc, {7, 4}, {3, 3}, {ax, ay}, rng, (ax + ay) % 2 == 0);
    }
    // A uniform image keeps its value through the integer and 3x3 paths.
    for (const RankCase* rc : {&c1, &c3, &c4})
        for (ImageSize mask : {ImageSize{3, 3}, ImageSize{5, 5}, ImageSize{17, 9}}) {
            // Anchor (0, 0) puts the first window pixel on the source pixel, so the start of the
            // frame is passed without an offset.
            GuardedImage<Ipp8u> frame(6 + mask.width - 1, 3 + mask.height - 1, rc->pixel, 0);
            frame.Fill(201);
            GuardedImage<Ipp8u> dst(6, 3, rc->pixel);
            // For 5x5 the sum is 25 * 201 = 5025 and the pair is multiplier 2622, shift 16:
            // 13175550 >> 16 = 201, so rounding the multiplier up adds nothing visible.
            ASSERT_EQ(rc->run(frame.data(), frame.step(), dst.data(), dst.step(), {6, 3}, mask, {0, 0}), StatusOk);
            for (Ipp8u v : dst.Pixels())
                ASSERT_EQ(v, 201) << rc->name;
        }
}

namespace {

using CodedRun = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, ImageSize, int);

// pixel is the bytes a pixel and channels the number of them the filter writes. They differ for
// the AC4 forms, 4 against 3, where the fourth byte must stay as it was. colour picks
// ColourReference over CrossReference.
struct CodedCase {
    std::string name;
    CodedRun run;
    int pixel, channels;
    bool colour;
};

// Median of the plus-shaped window centred on frame pixel (x + half, y + half). The centre is
// taken once, so there are 4 * half + 1 samples, 5 or 9, and the middle one is well defined.
int CrossReference(const GuardedImage<Ipp8u>& frame, int x, int y, int c, int half)
{
    std::vector<int> v;
    for (int d = -half; d <= half; ++d) {
        v.push_back(frame.at(x + half + d, y + half, c));
        if (d != 0) v.push_back(frame.at(x + half, y + half + d, c));
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The window pixel whose summed distance to the others is least, first in row-major order.
std::vector<int> ColourReference(const GuardedImage<Ipp8u>& frame, int x, int y, int side)
{
    int best = -1, bestSum = 0;
    // k and l number the window pixels by rows: with side 3, k = 5 is column 2 of row 1. The
    // distance adds the absolute differences of three channels, so a fourth channel has no say in
    // the choice.
    for (int k = 0; k < side * side; ++k) {
        int sum = 0;
        for (int l = 0; l < side * side; ++l)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(frame.at(x + k % side, y + k / side, c) - frame.at(x + l % side, y + l / side, c));
        // best = -1 lets the first candidate in; after that the strict comparison keeps the
        // earliest pixel on a tie, which the narrow-range frames provoke.
        if (best < 0 || sum < bestSum) best = k, bestSum = sum;
    }
    return {frame.at(x + best % side, y + best / side, 0), frame.at(x + best % side, y + best / side, 1),
            frame.at(x + best % side, y + best / side, 2)};
}

std::vector<CodedCase> CodedCases()
{
    return {{"Cross C1", own::ippiFilterMedianCross_8u_C1R, 1, 1, false},
            {"Cross C3", own::ippiFilterMedianCross_8u_C3R, 3, 3, false},
            {"Cross AC4", own::ippiFilterMedianCross_8u_AC4R, 4, 3, false},
            {"Colour C3", own::ippiFilterMedianColor_8u_C3R, 3, 3, true},
            {"Colour AC4", own::ippiFilterMedianColor_8u_AC4R, 4, 3, true}};
}

} // namespace

TEST(ImageRankFilters, CrossAndColourMediansEqualTheirDefinitions)
{
    std::mt19937 rng(152);
    for (const CodedCase& cc : CodedCases())
        for (int code : {33, 55})
            for (ImageSize roi : {ImageSize{1, 1}, ImageSize{1, 4}, ImageSize{5, 1}, ImageSize{8, 5}})
                for (int hi : {255, 3}) { // a narrow range makes ties
                    const int half = code == 33 ? 1 : 2;
                    GuardedImage<Ipp8u> frame(roi.width + 2 * half, roi.height + 2 * half, cc.pixel, 0, hi == 3);
                    frame.FillRandom(rng, 0, hi);
                    GuardedImage<Ipp8u> dst(roi.width, roi.height, cc.pixel);
                    dst.Fill(0xEE);
                    ASSERT_EQ(cc.run(frame.pixel(half, half), frame.step(), dst.data(), dst.step(), roi, code), 0);
                    for (int y = 0; y < roi.height; ++y)
                        for (int x = 0; x < roi.width; ++x) {
                            // The colour median selects a whole pixel, so it is found once for
                            // each position, whereas the cross median is taken channel by channel
                            // below.
                            const std::vector<int> colour =
                                cc.colour ? ColourReference(frame, x, y, 2 * half + 1) : std::vector<int>{};
                            for (int c = 0; c < cc.channels; ++c)
                                ASSERT_EQ(dst.at(x, y, c), cc.colour ? colour[c] : CrossReference(frame, x, y, c, half))
                                    << cc.name << " " << code << " at " << x << "," << y << "," << c;
                            if (cc.pixel == 4) {
                                ASSERT_EQ(dst.at(x, y, 3), 0xEE) << cc.name;
                            }
                        }
                    EXPECT_TRUE(dst.GuardsIntact()) << cc.name;
                }
}

TEST(ImageRankFilters, ColourMedianOfEightEqualPixelsAndAnOutlier)
{
    // Eight equal pixels and one outlier anywhere: the common colour.
    for (int outlier = 0; outlier < 9; ++outlier) {
        std::vector<Ipp8u> img(27, 0);
        for (int k = 0; k < 9; ++k) {
            // The outlier lies |250 - 10| + |0 - 20| = 260 from the common colour. A common pixel
            // therefore sums to 260 and the outlier to 8 * 260 = 2080.
            img[3 * k] = k == outlier ? 250 : 10;
            img[3 * k + 1] = k == outlier ? 0 : 20;
            img[3 * k + 2] = 30;
        }
        Ipp8u out[3] = {};
        // The offset is one row of 9 bytes plus one pixel of 3, the centre of the 3x3 image. When
        // outlier is 4, the source pixel itself has to be replaced.
        ASSERT_EQ(own::ippiFilterMedianColor_8u_C3R(img.data() + 9 + 3, 9, out, 3, {1, 1}, 33), 0);
        EXPECT_EQ((std::vector<int>{out[0], out[1], out[2]}), (std::vector<int>{10, 20, 30})) << outlier;
    }
}

TEST(ImageRankFilters, CrossAndColourArgumentChecks)
{
    Ipp8u buf[64] = {}, out[64];
    for (const CodedCase& cc : CodedCases()) {
        EXPECT_EQ(cc.run(buf + 30, 8, out, 8, {1, 1}, 35), -33) << cc.name;
        EXPECT_EQ(cc.run(buf + 30, 8, out, 8, {1, 1}, 0), -33) << cc.name;
        EXPECT_EQ(cc.run(buf + 30, 8, out, 8, {1, 1}, 3), -33) << cc.name;
        // From here the bad code 35 is paired with a second fault, and the other status comes
        // back: pointer, size and step are tested before the mask code.
        EXPECT_EQ(cc.run(nullptr, 8, out, 8, {1, 1}, 35), -8) << cc.name;
        EXPECT_EQ(cc.run(buf + 30, 8, out, 8, {0, 1}, 35), -6) << cc.name;
        EXPECT_EQ(cc.run(buf + 30, 0, out, 8, {1, 1}, 35), -14) << cc.name;
    }
}

} // namespace rank_filters_test
