/*
 * Tests the fixed-mask image filters and the general convolution by comparing their bytes with
 * slow evaluations made straight from the definitions. For the fixed masks, a table pairs each
 * filter and pixel layout with its weights, anchor and rounding rule; one helper computes the
 * expected values from that table while another calls the filter on the same guarded source image.
 * The convolution tests work out their own flipped sums and divide them by a single-precision
 * reciprocal or, in one helper, by integer rounding for positive powers of two. Further tests use
 * hand-computed outputs, or check which error is returned when several arguments are wrong at
 * once. Random data comes from fixed seeds, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include "image/filters/fixed_mask_filters.h"
#include "tests/image/image_kit.h"

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fixed_mask_filters_test {

using image_test::GuardedImage;

namespace {

using Run = std::function<IppStatus(const Ipp8u*, int, Ipp8u*, int, ImageSize)>;

// Rounding rules written from their definitions, independent of the code's
// multiply-and-shift forms.
enum class Rule { positive, div16Even, div571, div9, div25, div8EvenSat };

// Turns a weighted sum into the byte the filter must store, clamping after the rounding. lrint
// follows the current rounding mode, so a sum of 40 under div16Even is 2.5 and gives 2, while 56
// is 3.5 and gives 4. The rules that use lround have odd divisors, for which an integer sum never
// lands exactly on a half, so the way lround treats ties does not matter.
int Apply(Rule rule, int v)
{
    auto sat = [](long v) { return static_cast<int>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    switch (rule) {
    case Rule::positive: return sat(v);
    case Rule::div16Even: return sat(std::lrint(v / 16.0)); // default rounding: ties to even
    case Rule::div571: return sat(std::lround(v / 571.0));
    case Rule::div9: return sat(std::lround(v / 9.0));
    case Rule::div25: return sat(std::lround(v / 25.0));
    case Rule::div8EvenSat: return sat(std::lrint(v / 8.0));
    }
    // Not reached for the enumerators above; -1 cannot equal an output byte, so a rule added
    // without a case would fail the comparisons.
    return -1;
}

using Grid = std::vector<std::vector<int>>; // rows top to bottom, unflipped

// Builds a square grid with one weight in the middle and another everywhere else. The size must be
// odd for size / 2 to be the true centre. Centred(3, 8, -1) sums to 0, so flat areas give 0;
// Centred(3, 16, -1) sums to 8, so flat areas come back unchanged after the division by 8.
Grid Centred(int size, int centre, int others)
{
    Grid g(size, std::vector<int>(size, others));
    g[size / 2][size / 2] = centre;
    return g;
}

// One filter in one pixel layout, with all that Reference needs to predict its output without
// calling it.
struct FilterCase {
    std::string name;
    Run run;
    // Bytes per pixel in memory against the channels that are filtered. They differ for AC4 (4 and
    // 3), and the tests take that difference as the sign that the fourth byte must be left alone
    // in the destination.
    int pixelBytes, channels;
    Grid weights;
    // The grid's anchor cell is the output pixel; rows/columns before it lie above/left.
    int anchorRow, anchorCol;
    Rule rule;
};

// Wraps a filter in a lambda with the common Run signature, so that filters with and without a
// mask code can sit in one table.
#define PLAIN(fn) [](const Ipp8u* s, int ss, Ipp8u* d, int ds, ImageSize r) { return own::fn(s, ss, d, ds, r); }
// As PLAIN, but passes the mask code as the last argument. The lambda captures nothing, so the
// code has to be a constant such as 33 or 55, not a local variable.
#define CODED(fn, code)                                                                                                \
    [](const Ipp8u* s, int ss, Ipp8u* d, int ds, ImageSize r) { return own::fn(s, ss, d, ds, r, code); }

// Builds the table afresh on each call. The names matter as well as the data: the 5x5 Gauss test
// picks its entries by the prefix "Gauss55", so renaming those would silently empty that test.
std::vector<FilterCase> Cases()
{
    const Grid sobelV{{1, 0, -1}, {2, 0, -2}, {1, 0, -1}}, sobelH{{-1, -2, -1}, {0, 0, 0}, {1, 2, 1}};
    const Grid prewV{{1, 0, -1}, {1, 0, -1}, {1, 0, -1}}, prewH{{-1, -1, -1}, {0, 0, 0}, {1, 1, 1}};
    const Grid robDown{{-1, 0}, {0, 1}}, robUp{{-1, 0}, {0, 1}}; // robUp: neighbour to the upper right
    // The weights sum to 0 (rows of -12, 0, 24, 0 and -12), so a flat area gives 0.
    const Grid lap5{
        {-1, -3, -4, -3, -1}, {-3, 0, 6, 0, -3}, {-4, 6, 20, 6, -4}, {-3, 0, 6, 0, -3}, {-1, -3, -4, -3, -1}};
    const Grid gau3{{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    // The rows sum to 30, 128, 255, 128 and 30, which makes 571, the divisor of Rule::div571. An
    // image of 255 therefore reaches 571 x 255 = 145605 before the division and comes back as 255.
    const Grid gau5{{2, 7, 12, 7, 2}, {7, 31, 52, 31, 7}, {12, 52, 127, 52, 12}, {7, 31, 52, 31, 7}, {2, 7, 12, 7, 2}};
    // With the anchor at row 1, column 0, the output is the pixel minus its upper right neighbour.
    const Grid robUpGrid{{0, -1}, {1, 0}};
    std::vector<FilterCase> c;
    // Adds the three layouts that share one grid and rule. The argument order is C1, C3, AC4; all
    // of them have the same type, so a swap would compile and pair a function with the wrong pixel
    // size.
    auto add3 = [&](std::string n, Run c1, Run c3, Run ac4, const Grid& g, int ar, int ac, Rule rule) {
        c.push_back({n + " C1", c1, 1, 1, g, ar, ac, rule});
        c.push_back({n + " C3", c3, 3, 3, g, ar, ac, rule});
        c.push_back({n + " AC4", ac4, 4, 3, g, ar, ac, rule});
    };
    add3("SobelVert", PLAIN(ippiFilterSobelVert_8u_C1R), PLAIN(ippiFilterSobelVert_8u_C3R),
         PLAIN(ippiFilterSobelVert_8u_AC4R), sobelV, 1, 1, Rule::positive);
    add3("SobelHoriz", PLAIN(ippiFilterSobelHoriz_8u_C1R), PLAIN(ippiFilterSobelHoriz_8u_C3R),
         PLAIN(ippiFilterSobelHoriz_8u_AC4R), sobelH, 1, 1, Rule::positive);
    add3("PrewittVert", PLAIN(ippiFilterPrewittVert_8u_C1R), PLAIN(ippiFilterPrewittVert_8u_C3R),
         PLAIN(ippiFilterPrewittVert_8u_AC4R), prewV, 1, 1, Rule::positive);
    add3("PrewittHoriz", PLAIN(ippiFilterPrewittHoriz_8u_C1R), PLAIN(ippiFilterPrewittHoriz_8u_C3R),
         PLAIN(ippiFilterPrewittHoriz_8u_AC4R), prewH, 1, 1, Rule::positive);
    add3("RobertsDown", PLAIN(ippiFilterRobertsDown_8u_C1R), PLAIN(ippiFilterRobertsDown_8u_C3R),
         PLAIN(ippiFilterRobertsDown_8u_AC4R), robDown, 1, 1, Rule::positive);
    add3("RobertsUp", PLAIN(ippiFilterRobertsUp_8u_C1R), PLAIN(ippiFilterRobertsUp_8u_C3R),
         PLAIN(ippiFilterRobertsUp_8u_AC4R), robUpGrid, 1, 0, Rule::positive);
    add3("Laplace33", CODED(ippiFilterLaplace_8u_C1R, 33), CODED(ippiFilterLaplace_8u_C3R, 33),
         CODED(ippiFilterLaplace_8u_AC4R, 33), Centred(3, 8, -1), 1, 1, Rule::positive);
    add3("Laplace55", CODED(ippiFilterLaplace_8u_C1R, 55), CODED(ippiFilterLaplace_8u_C3R, 55),
         CODED(ippiFilterLaplace_8u_AC4R, 55), lap5, 2, 2, Rule::positive);
    add3("Gauss33", CODED(ippiFilterGauss_8u_C1R, 33), CODED(ippiFilterGauss_8u_C3R, 33),
         CODED(ippiFilterGauss_8u_AC4R, 33), gau3, 1, 1, Rule::div16Even);
    add3("Gauss55", CODED(ippiFilterGauss_8u_C1R, 55), CODED(ippiFilterGauss_8u_C3R, 55),
         CODED(ippiFilterGauss_8u_AC4R, 55), gau5, 2, 2, Rule::div571);
    // The C4 entries stand outside add3 because all four bytes are filtered. Channels equal
    // pixelBytes here, so the fourth byte is compared with the reference like the others and the
    // untouched-alpha checks do not apply.
    c.push_back({"Gauss33 C4", CODED(ippiFilterGauss_8u_C4R, 33), 4, 4, gau3, 1, 1, Rule::div16Even});
    c.push_back({"Gauss55 C4", CODED(ippiFilterGauss_8u_C4R, 55), 4, 4, gau5, 2, 2, Rule::div571});
    add3("Hipass33", CODED(ippiFilterHipass_8u_C1R, 33), CODED(ippiFilterHipass_8u_C3R, 33),
         CODED(ippiFilterHipass_8u_AC4R, 33), Centred(3, 8, -1), 1, 1, Rule::positive);
    add3("Hipass55", CODED(ippiFilterHipass_8u_C1R, 55), CODED(ippiFilterHipass_8u_C3R, 55),
         CODED(ippiFilterHipass_8u_AC4R, 55), Centred(5, 24, -1), 2, 2, Rule::positive);
    add3("Lowpass33", CODED(ippiFilterLowpass_8u_C1R, 33), CODED(ippiFilterLowpass_8u_C3R, 33),
         CODED(ippiFilterLowpass_8u_AC4R, 33), Centred(3, 1, 1), 1, 1, Rule::div9);
    add3("Lowpass55", CODED(ippiFilterLowpass_8u_C1R, 55), CODED(ippiFilterLowpass_8u_C3R, 55),
         CODED(ippiFilterLowpass_8u_AC4R, 55), Centred(5, 1, 1), 2, 2, Rule::div25);
    add3("Sharpen", PLAIN(ippiFilterSharpen_8u_C1R), PLAIN(ippiFilterSharpen_8u_C3R), PLAIN(ippiFilterSharpen_8u_AC4R),
         Centred(3, 16, -1), 1, 1, Rule::div8EvenSat);
    (void)robUp;
    return c;
}

// Ring of source pixels around the ROI. The largest masks are 5x5 with a centred anchor and reach
// two pixels each way; a wider mask would need this raised, or Reference and the filters would
// read outside the image.
constexpr int kBorder = 2;

// Source with a two-pixel ring; returns the direct evaluation of the weights.
std::vector<int> Reference(const FilterCase& fc, const GuardedImage<Ipp8u>& src, int w, int h)
{
    // Values are stored by row, then pixel, then filtered channel. Callers walk the result with a
    // single running index, so their loops must keep the same nesting and skip the fourth byte of
    // AC4.
    std::vector<int> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < fc.channels; ++c) {
                int v = 0;
                // The grid is laid over the source unflipped: cell (r, k) weights the pixel at
                // offset (k - anchorCol, r - anchorRow). For RobertsUp, with anchor row 1 and
                // column 0, cell (0, 1) has offset (1, -1), the upper right neighbour.
                for (std::size_t r = 0; r < fc.weights.size(); ++r)
                    for (std::size_t k = 0; k < fc.weights[r].size(); ++k)
                        v += fc.weights[r][k] * src.at(kBorder + x + static_cast<int>(k) - fc.anchorCol,
                                                       kBorder + y + static_cast<int>(r) - fc.anchorRow, c);
                out.push_back(Apply(fc.rule, v));
            }
    return out;
}

// Hands the filter a pointer to the first ROI pixel rather than to the start of the image, because
// the filters read the mask's surroundings at negative offsets from it. The destination has no
// ring, so its data starts at the ROI.
IppStatus RunOn(const FilterCase& fc, const GuardedImage<Ipp8u>& src, const GuardedImage<Ipp8u>& dst, int w, int h)
{
    return fc.run(src.pixel(kBorder, kBorder), src.step(), dst.data(), dst.step(), {w, h});
}

} // namespace

TEST(ImageFixedFilters, EveryOutputEqualsTheDirectMaskEvaluation)
{
    std::mt19937 rng(2024);
    for (const FilterCase& fc : Cases()) {
        // The sizes run from a single pixel, through short rows, to a row of 700 pixels, so both
        // very small and long rows are compared.
        for (const ImageSize roi : {ImageSize{1, 1}, ImageSize{7, 5}, ImageSize{16, 3}, ImageSize{700, 2}}) {
            GuardedImage<Ipp8u> src(roi.width + 2 * kBorder, roi.height + 2 * kBorder, fc.pixelBytes);
            src.FillRandom(rng, 0, 255);
            GuardedImage<Ipp8u> dst(roi.width, roi.height, fc.pixelBytes);
            // A known marker, so that a fourth byte the filter must not write can be recognised
            // later.
            dst.Fill(0xEE);
            ASSERT_EQ(RunOn(fc, src, dst, roi.width, roi.height), StatusOk) << fc.name;
            const std::vector<int> expected = Reference(fc, src, roi.width, roi.height);
            // Advances once per filtered channel, in step with the order in which Reference stored
            // the values.
            std::size_t i = 0;
            for (int y = 0; y < roi.height; ++y)
                for (int x = 0; x < roi.width; ++x) {
                    for (int c = 0; c < fc.channels; ++c, ++i)
                        ASSERT_EQ(dst.at(x, y, c), expected[i]) << fc.name << " at " << x << "," << y << "," << c;
                    if (fc.channels < fc.pixelBytes) {
                        ASSERT_EQ(dst.at(x, y, 3), 0xEE) << fc.name;
                    }
                }
            EXPECT_TRUE(dst.GuardsIntact()) << fc.name;

            if (fc.channels < fc.pixelBytes) { // the source alpha has no effect
                // Filters the same colours again with new random fourth bytes, ring included. This
                // image is not filled with the marker, since just channels 0 to 2 are compared
                // with the first result.
                GuardedImage<Ipp8u> again(roi.width, roi.height, fc.pixelBytes);
                for (int y = 0; y < src.height(); ++y)
                    for (int x = 0; x < src.width(); ++x)
                        src.at(x, y, 3) = static_cast<Ipp8u>(rng());
                ASSERT_EQ(RunOn(fc, src, again, roi.width, roi.height), StatusOk);
                for (int y = 0; y < roi.height; ++y)
                    for (int x = 0; x < roi.width; ++x)
                        for (int c = 0; c < 3; ++c)
                            ASSERT_EQ(again.at(x, y, c), dst.at(x, y, c)) << fc.name;
            }
        }
    }
}

// The 5x5 Gauss sums run in 16-bit lanes up to 65025 and leave them for the
// last terms: images that take every sum to its largest (all 255) or to
// stripes, over widths around the vector steps and the passes of the row
// kernel, in every layout with a kernel of its own.
TEST(ImageFixedFilters, GaussFiveByFiveAtTheExtremesOfItsSums)
{
    // Each pattern receives a byte index along the row, not a pixel index, together with the row
    // and the generator. With four bytes per pixel the second pattern thus makes channels 1 and 3
    // all 255 and channels 0 and 2 all 0, while with one or three bytes it alternates between
    // neighbouring pixels of a channel.
    const std::vector<std::function<int(int, int, std::mt19937&)>> patterns = {
        [](int, int, std::mt19937&) { return 255; },
        [](int x, int, std::mt19937&) { return x % 2 ? 255 : 0; },
        [](int, int y, std::mt19937&) { return y % 2 ? 0 : 255; },
        [](int x, int y, std::mt19937&) { return (x + y) % 3 ? 255 : 1; },
        [](int, int, std::mt19937& rng) { return static_cast<int>(rng() % 256); },
    };
    std::mt19937 rng(2025);
    for (const FilterCase& fc : Cases()) {
        // rfind with position 0 can match just at the start of the string, so this is a
        // starts-with test. It keeps the C1, C3, AC4 and C4 entries of the 5x5 Gauss.
        if (fc.name.rfind("Gauss55", 0) != 0) continue;
        for (int width : {5, 16, 17, 33, 339, 340, 341, 1100})
            for (const auto& pattern : patterns) {
                const int height = 3;
                GuardedImage<Ipp8u> src(width + 2 * kBorder, height + 2 * kBorder, fc.pixelBytes);
                // Fills the whole source, ring included, since the mask reads it. For the row
                // stripes, output row 0 sees bright rows weighted 30 + 255 + 30 = 315, and 315 x
                // 255 / 571 = 140.67 gives 141; output row 1 sees 128 + 128 = 256, which gives
                // 114.
                for (int y = 0; y < src.height(); ++y)
                    for (int x = 0; x < src.width(); ++x)
                        for (int c = 0; c < fc.pixelBytes; ++c)
                            src.at(x, y, c) = static_cast<Ipp8u>(pattern(x * fc.pixelBytes + c, y, rng));
                GuardedImage<Ipp8u> dst(width, height, fc.pixelBytes);
                ASSERT_EQ(RunOn(fc, src, dst, width, height), StatusOk) << fc.name;
                const std::vector<int> expected = Reference(fc, src, width, height);
                std::size_t i = 0;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        for (int c = 0; c < fc.channels; ++c, ++i)
                            ASSERT_EQ(dst.at(x, y, c), expected[i])
                                << fc.name << " width " << width << " at " << x << "," << y << "," << c;
                EXPECT_TRUE(dst.GuardsIntact()) << fc.name;
            }
    }
}

namespace {
// Response of a C1 filter to a single bright pixel in a black 9x9 image (5x5 ROI around it).
std::vector<int> Impulse(const Run& run, Ipp8u value, Ipp8u background = 0)
{
    // The bright pixel sits at (4, 4) and the ROI starts at (2, 2), so it lands at the centre of
    // the output, index 12. Nine pixels a side is exactly what a 5x5 mask needs around a 5x5 ROI.
    std::vector<Ipp8u> img(9 * 9, background);
    img[4 * 9 + 4] = value;
    std::vector<Ipp8u> out(25, 0xEE);
    EXPECT_EQ(run(&img[2 * 9 + 2], 9, out.data(), 5, {5, 5}), StatusOk);
    return {out.begin(), out.end()};
}
} // namespace

TEST(ImageFixedFilters, ImpulseResponses)
{
    // Each value is weight x 255 / 571, rounded: 127 gives 56.7 and so 57, 52 gives 23.2 and so
    // 23, and 2 gives 0.89 and so 1.
    const std::vector<int> gauss5{1, 3, 5, 3, 1, 3, 14, 23, 14, 3, 5, 23, 57, 23, 5, 3, 14, 23, 14, 3, 1, 3, 5, 3, 1};
    EXPECT_EQ(Impulse(CODED(ippiFilterGauss_8u_C1R, 55), 255), gauss5);
    // The edge weight 2 makes 200 / 16 = 12.5, which must become 12; rounding halves up would give
    // 13. The corners are 6.25 and the centre is 25 exactly.
    const std::vector<int> gauss3{0, 0, 0, 0, 0, 0, 6, 12, 6, 0, 0, 12, 25, 12, 0, 0, 6, 12, 6, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Impulse(CODED(ippiFilterGauss_8u_C1R, 33), 100), gauss3);
    // Where the bright pixel meets a negative weight the sum is below zero and is cut to 0, so
    // just the centre (20 x 10) and the four weights of 6 show.
    const std::vector<int> lap5{0, 0, 0, 0, 0, 0, 0, 60, 0, 0, 0, 60, 200, 60, 0, 0, 0, 60, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Impulse(CODED(ippiFilterLaplace_8u_C1R, 55), 10), lap5);
    // Expected output for masks whose weights are negative off the centre: a single value at index
    // 12 and zeros around it. For Sharpen it is 16 x 10 / 8 = 20.
    auto only = [](int centre) {
        std::vector<int> v(25, 0);
        v[12] = centre;
        return v;
    };
    EXPECT_EQ(Impulse(CODED(ippiFilterLaplace_8u_C1R, 33), 10), only(80));
    EXPECT_EQ(Impulse(CODED(ippiFilterHipass_8u_C1R, 33), 10), only(80));
    EXPECT_EQ(Impulse(CODED(ippiFilterHipass_8u_C1R, 55), 10), only(240));
    EXPECT_EQ(Impulse(PLAIN(ippiFilterSharpen_8u_C1R), 10), only(20));
    // Expected output for the box masks: the value fills the central 3x3 or the whole 5x5, as wide
    // as the mask that spreads it. 255 / 9 = 28.3 gives 28 and 255 / 25 = 10.2 gives 10.
    auto box = [](int inner, int value) {
        std::vector<int> v(25, 0);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                if (inner == 5 || (x >= 1 && x <= 3 && y >= 1 && y <= 3)) v[y * 5 + x] = value;
        return v;
    };
    EXPECT_EQ(Impulse(CODED(ippiFilterLowpass_8u_C1R, 33), 255), box(3, 28));
    EXPECT_EQ(Impulse(CODED(ippiFilterLowpass_8u_C1R, 55), 255), box(5, 10));
    EXPECT_EQ(Impulse(CODED(ippiFilterLowpass_8u_C1R, 33), 100), box(3, 11));
    EXPECT_EQ(Impulse(CODED(ippiFilterLowpass_8u_C1R, 55), 100), box(5, 4));
    // A raised background keeps the sum positive with the neighbours taking part: (16 x 130 - 8 x
    // 128) / 8 = 1056 / 8 = 132, so a difference of 2 is doubled.
    EXPECT_EQ(Impulse(PLAIN(ippiFilterSharpen_8u_C1R), 130, 128)[12], 132);
}

TEST(ImageFixedFilters, EdgesSaturateAndNegativeResponsesAreCut)
{
    // Bright left half, dark right half: Sobel vertical saturates at the edge;
    // mirrored, it gives nothing.
    Ipp8u img[5][6], mirrored[5][6];
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            // The image is six columns wide so that a four-pixel ROI starting at column 1 has a
            // neighbour on both sides.
            img[y][x] = x < 3 ? 200 : 0;
            mirrored[y][x] = x < 3 ? 0 : 200;
        }
    Ipp8u out[3][4] = {}, outMirrored[3][4] = {};
    ASSERT_EQ(own::ippiFilterSobelVert_8u_C1R(&img[1][1], 6, &out[0][0], 4, {4, 3}), StatusOk);
    ASSERT_EQ(own::ippiFilterSobelVert_8u_C1R(&mirrored[1][1], 6, &outMirrored[0][0], 4, {4, 3}), StatusOk);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // Output columns 1 and 2 straddle the step: left minus right is (1 + 2 + 1) x 200 =
            // 800, cut to 255. Columns 0 and 3 see equal values on both sides and give 0. In the
            // mirrored image the same places give -800, cut to 0.
            EXPECT_EQ(out[y][x], x == 1 || x == 2 ? 255 : 0) << x;
            EXPECT_EQ(outMirrored[y][x], 0);
        }
}

TEST(ImageFixedFilters, ChecksAndMaskCodes)
{
    Ipp8u src[64] = {}, dst[64];
    std::fill(std::begin(dst), std::end(dst), 0x33);
    // Row 2, column 4 of an 8-byte-wide buffer, which leaves room for a mask on all sides.
    const Ipp8u* s = src + 20;
    EXPECT_EQ(own::ippiFilterHipass_8u_C1R(s, 8, dst, 8, {2, 2}, 34), StatusMaskSizeError);
    EXPECT_EQ(own::ippiFilterLowpass_8u_AC4R(s, 8, dst, 8, {1, 1}, 34), StatusMaskSizeError);
    EXPECT_EQ(own::ippiFilterGauss_8u_C4R(s, 8, dst, 8, {1, 1}, 0), StatusMaskSizeError);
    // From here several arguments are wrong at once, and the code returned shows which check comes
    // first: null pointers, then the ROI size, then the steps, then the mask code. Reordering the
    // checks in a filter would change these results.
    EXPECT_EQ(own::ippiFilterLaplace_8u_C3R(s, 8, dst, 0, {1, 1}, 34), StatusStepError);
    EXPECT_EQ(own::ippiFilterLaplace_8u_C3R(s, 0, dst, 8, {1, 1}, 34), StatusStepError);
    EXPECT_EQ(own::ippiFilterGauss_8u_C1R(s, 8, nullptr, 8, {1, 1}, 34), StatusNullPointer);
    EXPECT_EQ(own::ippiFilterSobelVert_8u_C1R(nullptr, 8, dst, 8, {0, 1}), StatusNullPointer);
    EXPECT_EQ(own::ippiFilterRobertsUp_8u_C3R(s, -8, dst, 8, {0, 1}), StatusSizeError);
    EXPECT_EQ(own::ippiFilterPrewittHoriz_8u_AC4R(s, -8, dst, 8, {1, 1}), StatusStepError);
    EXPECT_EQ(own::ippiFilterSharpen_8u_C1R(s, 8, dst, 8, {1, 0}), StatusSizeError);
    // A rejected call must leave the destination as it was.
    for (Ipp8u b : dst)
        EXPECT_EQ(b, 0x33);
}

namespace {
// Shortens the C1 convolution calls. srcOffset is a byte index to the first ROI pixel and is
// needed when the window reaches left of or above it; the vector must hold the whole window, since
// nothing here checks it.
IppStatus Conv1(const std::vector<Ipp8u>& src, int srcStep, int srcOffset, Ipp8u* dst, int dstStep, ImageSize roi,
                const std::vector<Ipp32s>& kernel, ImageSize ks, ImagePoint anchor, int divisor)
{
    return own::ippiFilter_8u_C1R(src.data() + srcOffset, srcStep, dst, dstStep, roi, kernel.data(), ks, anchor,
                                  divisor);
}
// Convolves one pixel with a 1x1 kernel, so the sum is simply value x coefficient and the result
// shows the division alone. Single(3, 25, 50) divides 75 by 50.
int Single(int value, int coefficient, int divisor)
{
    const std::vector<Ipp8u> src{static_cast<Ipp8u>(value)};
    Ipp8u out = 0xEE;
    EXPECT_EQ(Conv1(src, 1, 0, &out, 1, {1, 1}, {coefficient}, {1, 1}, {0, 0}, divisor), StatusOk);
    return out;
}
} // namespace

TEST(ImageConvolution, DivisorRounding)
{
    // Quotients of exactly one half: up for 6 and 10, down for 50 and 100 (their
    // single-precision reciprocals lie below the true ones).
    EXPECT_EQ(Single(1, 25, 50), 0);
    EXPECT_EQ(Single(3, 25, 50), 1);
    EXPECT_EQ(Single(5, 25, 50), 2);
    EXPECT_EQ(Single(1, 3, 6), 1);
    EXPECT_EQ(Single(3, 3, 6), 2);
    EXPECT_EQ(Single(1, 5, 10), 1);
    EXPECT_EQ(Single(1, 50, 100), 0);
    // For the power of two 4, exact halves go up: 2 / 4 gives 1 and 6 / 4 gives 2.
    EXPECT_EQ(Single(1, 2, 4), 1);
    EXPECT_EQ(Single(3, 2, 4), 2);
    EXPECT_EQ(Single(1, -3, 4), 0);
    EXPECT_EQ(Single(100, 3, 1), 255);
    EXPECT_EQ(Single(1, -1, 1), 0);
    // A negative sum over a negative divisor is a positive quotient, so it must not be cut to 0.
    for (int v : {0, 1, 77, 255})
        EXPECT_EQ(Single(v, -1, -1), v);
    // Random sums against the plain quotient rounded half up, away from the
    // exact halves where the single-precision reciprocal decides.
    std::mt19937 rng(9);
    for (int divisor : {3, 7, 9, 16, 25, 1000, -7}) {
        for (int i = 0; i < 200; ++i) {
            const int value = static_cast<int>(rng() % 256), coefficient = static_cast<int>(rng() % 41) - 10;
            const long sum = static_cast<long>(value) * coefficient;
            const double q = static_cast<double>(sum) / divisor;
            // Skips exact halves and nothing else: any other quotient here lies at least 1 / 2000
            // from a half. The error of the reciprocal moves a quotient below 256 by less than
            // 0.0001, so it cannot carry one across.
            if (std::abs(q - std::floor(q) - 0.5) < 1e-6) continue;
            const long expected = q <= 0 ? 0 : std::min(255L, static_cast<long>(std::floor(q + 0.5)));
            EXPECT_EQ(Single(value, coefficient, divisor), expected) << sum << "/" << divisor;
        }
    }
}

// The division of a sum by any divisor other than 1 or a positive power of two,
// written from its definition: the sum times the single-precision reciprocal
// at extended precision, plus a half, truncated; non-positive quotients give 0.
int ReciprocalQuotient(long long sum, int divisor)
{
    // The reciprocal is narrowed to float before the product is formed, and that decides the ties.
    // For 25 / 50 the float is slightly below 0.02, so the product plus a half stays under 1 and
    // truncates to 0.
    const long double q = static_cast<long double>(sum) * static_cast<long double>(static_cast<float>(1.0 / divisor));
    // Positive powers of two are divided in integers with halves rounded up: 6 / 4 becomes (6 + 2)
    // / 4 = 2. Testing for a positive divisor first also keeps divisor - 1 from overflowing at the
    // smallest int.
    if (divisor > 0 && (divisor & (divisor - 1)) == 0) {
        if (divisor == 1) return static_cast<int>(sum < 0 ? 0 : (sum > 255 ? 255 : sum));
        const long long shifted = sum <= 0 ? 0 : (sum + divisor / 2) / divisor;
        return static_cast<int>(shifted > 255 ? 255 : shifted);
    }
    const long long v = q <= 0 ? 0 : static_cast<long long>(q + 0.5L);
    return static_cast<int>(v > 255 ? 255 : v);
}

// Every sum a column of rows weighted (1, 256) can make, 0 to 65535, and
// negated, then random sums of three rows weighted up to 2^16 (too wide for
// 16-bit weights), divided by divisors of every size and both signs, the
// extremes included: each output equals the definition.
TEST(ImageConvolution, EverySumDividesAsDefined)
{
    // The last entry is the smallest int, written as a subtraction because 2147483648 does not fit
    // an int literal.
    const int divisors[] = {2,
                            3,
                            5,
                            6,
                            7,
                            9,
                            10,
                            11,
                            25,
                            50,
                            100,
                            255,
                            256,
                            257,
                            1000,
                            4097,
                            65535,
                            65537,
                            1048577,
                            123456789,
                            1 << 30,
                            2147483647,
                            -1,
                            -3,
                            -7,
                            -256,
                            -1000,
                            -65537,
                            -2147483647 - 1};
    constexpr int kWide = 65536;
    std::vector<Ipp8u> pairs(2 * kWide);
    // The top row holds the low byte of the column number and the bottom row the high byte, so low
    // + 256 x high equals the column. Column 4660 holds 52 and 18, and 52 + 256 x 18 = 4660.
    for (int i = 0; i < kWide; ++i) {
        pairs[i] = static_cast<Ipp8u>(i & 255);
        pairs[kWide + i] = static_cast<Ipp8u>(i >> 8);
    }
    constexpr int kRandom = 4099;
    std::vector<Ipp8u> triples(3 * kRandom);
    std::mt19937 rng(4);
    for (Ipp8u& b : triples)
        b = static_cast<Ipp8u>(rng());
    std::vector<Ipp8u> out(kWide);
    for (int divisor : divisors)
        for (int sign : {1, -1}) {
            // The kernel is applied flipped: its last row weights the window's top row.
            const std::vector<Ipp32s> twoRows{256 * sign, sign};
            ASSERT_EQ(Conv1(pairs, kWide, 0, out.data(), kWide, {kWide, 1}, twoRows, {1, 2}, {0, 1}, divisor),
                      StatusOk);
            for (int i = 0; i < kWide; ++i)
                ASSERT_EQ(out[i], ReciprocalQuotient(static_cast<long long>(sign) * i, divisor))
                    << "sum " << sign * i << " / " << divisor;
            // These weights join three random bytes into sums of up to 255 x 65793 = 16777215,
            // either sign, far beyond what the two-row case reaches.
            const std::vector<Ipp32s> threeRows{65536 * sign, 256 * sign, sign};
            ASSERT_EQ(Conv1(triples, kRandom, 0, out.data(), kRandom, {kRandom, 1}, threeRows, {1, 3}, {0, 2}, divisor),
                      StatusOk);
            for (int i = 0; i < kRandom; ++i) {
                const long long sum =
                    sign * (triples[i] + 256LL * triples[kRandom + i] + 65536LL * triples[2 * kRandom + i]);
                ASSERT_EQ(out[i], ReciprocalQuotient(sum, divisor)) << "sum " << sum << " / " << divisor;
            }
        }
}

// Kernels whose weights' magnitudes sum to at most 128 are summed in 16 bits:
// kernels at that edge (a weight of 127 or -128, sums of 128 and 129) on
// images that take the sums to their extremes, over widths around the
// 32-byte step, against the flipped-sum definition.
TEST(ImageConvolution, KernelsAtTheEdgeOfSixteenBitSums)
{
    // The limit comes from the pixel range: 128 x 255 = 32640 fits a signed 16-bit sum, while 129
    // x 255 = 32895 does not. Six of these kernels have magnitudes totalling 128, three total 129
    // and one totals 144.
    const std::vector<std::vector<Ipp32s>> kernels = {
        {127, 1, 0, 0, 0, 0, 0, 0, 0},   {-128, 0, 0, 0, 0, 0, 0, 0, 0},  {64, 0, 0, 0, 0, 0, 0, 0, 64},
        {-64, 0, 0, 0, 0, 0, 0, 0, -64}, {100, -28, 0, 0, 0, 0, 0, 0, 0}, {16, 16, 16, 16, -16, -16, -16, -16, 16},
        {127, 2, 0, 0, 0, 0, 0, 0, 0},   {-127, 1, 0, 0, 0, 0, 0, 0, 0},  {120, 0, 0, 0, 0, 0, 0, 9, 0},
        {64, 0, 0, 0, 1, 0, 0, 0, 64},
    };
    const std::vector<std::function<int(int, int)>> patterns = {
        [](int, int) { return 255; },
        [](int x, int y) { return (x + y) % 2 ? 255 : 0; },
        [](int x, int) { return x % 3 ? 0 : 255; },
    };
    for (const auto& kernel : kernels)
        for (const auto& pattern : patterns)
            for (int pixelBytes : {1, 3})
                for (int width : {31, 32, 33, 171, 200})
                    // Divisors that keep sums near 32767 apart from their neighbours.
                    for (int divisor : {1, 128, 129, 150, -200}) {
                        const ImageSize ks{3, 3}, roi{width, 3};
                        const ImagePoint anchor{1, 1};
                        GuardedImage<Ipp8u> src(width + 2, roi.height + 2, pixelBytes);
                        for (int y = 0; y < src.height(); ++y)
                            for (int x = 0; x < src.width(); ++x)
                                for (int c = 0; c < pixelBytes; ++c)
                                    src.at(x, y, c) = static_cast<Ipp8u>(pattern(x * pixelBytes + c, y));
                        GuardedImage<Ipp8u> dst(width, roi.height, pixelBytes);
                        const auto run = pixelBytes == 1 ? own::ippiFilter_8u_C1R : own::ippiFilter_8u_C3R;
                        ASSERT_EQ(run(src.pixel(1, 1), src.step(), dst.data(), dst.step(), roi, kernel.data(), ks,
                                      anchor, divisor),
                                  StatusOk);
                        // One formula serves all the divisors: the reciprocals of 1 and 128 are
                        // exact in float, so adding a half and truncating matches the integer
                        // forms for them.
                        const long double reciprocal = static_cast<float>(1.0 / divisor);
                        for (int y = 0; y < roi.height; ++y)
                            for (int x = 0; x < roi.width; ++x)
                                for (int c = 0; c < pixelBytes; ++c) {
                                    long sum = 0;
                                    // The first 1 in each index is the source ring and the second
                                    // is the anchor. Subtracting kx and ky flips the kernel, so
                                    // kernel[0] weights the lower right neighbour.
                                    for (int ky = 0; ky < 3; ++ky)
                                        for (int kx = 0; kx < 3; ++kx)
                                            sum += kernel[ky * 3 + kx] * src.at(1 + x + 1 - kx, 1 + y + 1 - ky, c);
                                    const long double q = sum * reciprocal;
                                    const long expected = q <= 0 ? 0 : std::min(255L, static_cast<long>(q + 0.5L));
                                    ASSERT_EQ(dst.at(x, y, c), expected)
                                        << "kernel " << kernel[0] << "," << kernel[1] << " width " << width
                                        << " divisor " << divisor << " at " << x << "," << y << "," << c;
                                }
                        EXPECT_TRUE(dst.GuardsIntact());
                    }
}

TEST(ImageConvolution, FlippedKernelAnchorsAndLayouts)
{
    // Kernel (1, 0, 0) with anchor (1, 0): each output is the right-hand neighbour.
    const std::vector<Ipp8u> row{10, 20, 30, 40, 50, 60};
    Ipp8u out[4] = {};
    // The window also covers the left neighbour (weight 0), so the ROI starts at column 1.
    ASSERT_EQ(Conv1(row, 6, 1, out, 4, {4, 1}, {1, 0, 0}, {3, 1}, {1, 0}, 1), StatusOk);
    // The first kernel entry is applied at offset anchor.x - 0 = 1, and the ROI itself starts at
    // column 1, hence x + 2.
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(out[x], row[x + 2]);

    // Random kernels, anchors (inside and outside) and layouts against the flipped-sum definition.
    std::mt19937 rng(4);
    struct Layout {
        int pixelBytes, channels;
    };
    // Each way of dividing (none, a shift, the reciprocal; sums small enough
    // for double precision and larger ones), on rows wider than a working chunk too.
    struct Variant {
        int divisor, width, scale;
    };
    for (const Layout layout : {Layout{1, 1}, Layout{3, 3}, Layout{4, 3}})
        for (const Variant variant :
             {Variant{3, 5, 1}, Variant{1, 300, 1}, Variant{4, 300, 1}, Variant{700001, 300, 300000}})
            for (const ImagePoint anchor : {ImagePoint{0, 0}, ImagePoint{2, 1}, ImagePoint{-5, 9}}) {
                const ImageSize ks{3, 2}, roi{variant.width, 4};
                const int pad = 12; // covers the window the anchor moves around
                GuardedImage<Ipp8u> src(roi.width + 2 * pad, roi.height + 2 * pad, layout.pixelBytes);
                src.FillRandom(rng, 0, 255);
                GuardedImage<Ipp8u> dst(roi.width, roi.height, layout.pixelBytes);
                dst.Fill(0xEE);
                std::vector<Ipp32s> kernel(6);
                // Weights are -3 to 5 times the scale. At scale 300000 the largest possible sum is
                // (4 + 4 x 5) x 255 x 300000 = 1836000000, which still fits a signed 32-bit
                // integer; a larger scale or weight range could pass that limit.
                for (auto& k : kernel)
                    k = (static_cast<Ipp32s>(rng() % 9) - 3) * variant.scale;
                kernel[0] = 4 * variant.scale, kernel[1] = -4 * variant.scale; // large scales: sums beyond 2^29
                const int divisor = variant.divisor;
                // The three layouts take identical arguments; just the function differs, chosen by
                // bytes per pixel.
                IppStatus st = layout.pixelBytes == 1
                                   ? own::ippiFilter_8u_C1R(src.pixel(pad, pad), src.step(), dst.data(), dst.step(),
                                                            roi, kernel.data(), ks, anchor, divisor)
                               : layout.pixelBytes == 3
                                   ? own::ippiFilter_8u_C3R(src.pixel(pad, pad), src.step(), dst.data(), dst.step(),
                                                            roi, kernel.data(), ks, anchor, divisor)
                                   : own::ippiFilter_8u_AC4R(src.pixel(pad, pad), src.step(), dst.data(), dst.step(),
                                                             roi, kernel.data(), ks, anchor, divisor);
                ASSERT_EQ(st, StatusOk);
                const long double reciprocal = static_cast<float>(1.0 / divisor);
                for (int y = 0; y < roi.height; ++y)
                    for (int x = 0; x < roi.width; ++x) {
                        for (int c = 0; c < layout.channels; ++c) {
                            long sum = 0;
                            for (int ky = 0; ky < ks.height; ++ky)
                                for (int kx = 0; kx < ks.width; ++kx)
                                    sum += kernel[ky * ks.width + kx] *
                                           src.at(pad + x + anchor.x - kx, pad + y + anchor.y - ky, c);
                            const long double q = sum * reciprocal;
                            const long expected = q <= 0 ? 0 : std::min(255L, static_cast<long>(q + 0.5L));
                            ASSERT_EQ(dst.at(x, y, c), expected)
                                << x << "," << y << "," << c << " divisor " << divisor << " scale " << variant.scale;
                        }
                        if (layout.pixelBytes == 4) {
                            // The fourth byte of an AC4 destination must still hold the fill
                            // value.
                            EXPECT_EQ(dst.at(x, y, 3), 0xEE);
                        }
                    }
                EXPECT_TRUE(dst.GuardsIntact());
            }
}

TEST(ImageConvolution, ChecksInOrder)
{
    const std::vector<Ipp8u> src(64, 1);
    Ipp8u dst[16] = {};
    const std::vector<Ipp32s> k{1, 1, 1};
    // The steps are zero as well, so this shows the divisor being checked before them.
    EXPECT_EQ(Conv1(src, 0, 0, dst, 0, {1, 1}, k, {1, 1}, {0, 0}, 0), StatusDivisorError);
    // A null kernel together with a zero ROI width shows that pointers are checked before sizes.
    EXPECT_EQ(own::ippiFilter_8u_C1R(src.data(), 8, dst, 8, {0, 1}, nullptr, {1, 1}, {0, 0}, 1), StatusNullPointer);
    EXPECT_EQ(Conv1(src, 8, 0, dst, 8, {1, 1}, k, {1, 0}, {0, 0}, 1), StatusSizeError);
    // Source step exactly channels x (width + kernel width - 1) passes; one less fails.
    EXPECT_EQ(own::ippiFilter_8u_C3R(src.data(), 3 * (2 + 3 - 1), dst, 6, {2, 1}, k.data(), {3, 1}, {2, 0}, 1),
              StatusOk);
    EXPECT_EQ(own::ippiFilter_8u_C3R(src.data(), 3 * (2 + 3 - 1) - 1, dst, 6, {2, 1}, k.data(), {3, 1}, {2, 0}, 1),
              StatusStepError);
    // The fourth byte counts towards the steps although it is not filtered: 4 x (2 + 3 - 1) = 16
    // for the source and 4 x 2 = 8 for the destination, so a destination step of 7 fails.
    EXPECT_EQ(own::ippiFilter_8u_AC4R(src.data(), 4 * 4, dst, 8, {2, 1}, k.data(), {3, 1}, {2, 0}, 1), StatusOk);
    EXPECT_EQ(own::ippiFilter_8u_AC4R(src.data(), 4 * 4, dst, 7, {2, 1}, k.data(), {3, 1}, {2, 0}, 1), StatusStepError);
}

} // namespace fixed_mask_filters_test
