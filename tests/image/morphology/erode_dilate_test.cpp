/*
 * Compares erosion and dilation with a plain search for the smallest or largest value under the
 * mask, once with random small masks and anchors and once with wide rows and chosen mask shapes.
 * Both comparisons build a frame larger than the output by the mask size less one, pass the
 * address of its anchor pixel as the source, and check every output pixel. The other tests fix the
 * order of the argument checks and the creation and release of a morphology state.
 */
#include <gtest/gtest.h>

#include "image/morphology/erode_dilate.h"
#include "tests/image/image_kit.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace erode_dilate_test {

using image_test::GuardedImage;

namespace {

using MorphRun = IppStatus (*)(const Ipp8u*, int, Ipp8u*, int, ImageSize, const Ipp8u*, ImageSize, ImagePoint);

// pixel counts the elements a pixel takes in memory, channels those that are processed. AC4 has 4
// and 3: its last element must stay as it was.
struct MorphCase {
    std::string name;
    MorphRun run;
    int pixel, channels;
    bool dilate;
};

std::vector<MorphCase> Cases()
{
    return {{"Erode C1", own::ippiErode_8u_C1R, 1, 1, false},   {"Erode C3", own::ippiErode_8u_C3R, 3, 3, false},
            {"Erode AC4", own::ippiErode_8u_AC4R, 4, 3, false}, {"Dilate C1", own::ippiDilate_8u_C1R, 1, 1, true},
            {"Dilate C3", own::ippiDilate_8u_C3R, 3, 3, true},  {"Dilate AC4", own::ippiDilate_8u_AC4R, 4, 3, true}};
}

// The extreme over the mask cells of the frame around output (x, y).
int NaiveExtreme(const MorphCase& mc, const GuardedImage<Ipp8u>& frame, const std::vector<Ipp8u>& cells, ImageSize mask,
                 int x, int y, int c)
{
    // 0 for the maximum and 255 for the minimum give way to any cell that takes part. Mask cell
    // (i, j) falls on frame pixel (x + i, y + j), not mirrored. The anchor drops out because the
    // frame begins where the mask's reach begins.
    int v = mc.dilate ? 0 : 255;
    for (int j = 0; j < mask.height; ++j)
        for (int i = 0; i < mask.width; ++i)
            if (cells[static_cast<std::size_t>(j * mask.width + i)] != 0)
                v = mc.dilate ? std::max<int>(v, frame.at(x + i, y + j, c))
                              : std::min<int>(v, frame.at(x + i, y + j, c));
    return v;
}

} // namespace

TEST(ImageErodeDilate, EveryOutputIsTheExtremeUnderTheMaskCells)
{
    std::mt19937 rng(161);
    std::uniform_int_distribution<int> side(1, 6), roiSide(1, 13), byte(0, 255);
    for (const MorphCase& mc : Cases())
        for (int round = 0; round < 30; ++round) {
            const ImageSize mask{side(rng), side(rng)}, roi{roiSide(rng), roiSide(rng)};
            const ImagePoint anchor{std::uniform_int_distribution<int>(0, mask.width - 1)(rng),
                                    std::uniform_int_distribution<int>(0, mask.height - 1)(rng)};
            // Cells take part when non-zero, whatever the value.
            std::vector<Ipp8u> cells(static_cast<std::size_t>(mask.width) * mask.height);
            for (Ipp8u& c : cells)
                c = rng() % 3 == 0 ? 0 : static_cast<Ipp8u>(1 + rng() % 255);
            // A mask of zeros alone is refused with -59, so one cell is set for certain.
            cells[rng() % cells.size()] = 7;
            // The frame holds just the pixels the call needs, without padding: a ROI 4 wide under
            // a mask 3 wide takes 4 + 3 - 1 = 6. Its placement between the guard pages alternates
            // by round.
            GuardedImage<Ipp8u> frame(roi.width + mask.width - 1, roi.height + mask.height - 1, mc.pixel, 0,
                                      round % 2 == 0);
            frame.FillRandom(rng, 0, 255);
            GuardedImage<Ipp8u> dst(roi.width, roi.height, mc.pixel);
            dst.Fill(0xEE);
            // The source pointer names the pixel under the anchor for output (0, 0), so the call
            // also reads to the left of it and above it.
            ASSERT_EQ(mc.run(frame.pixel(anchor.x, anchor.y), frame.step(), dst.data(), dst.step(), roi, cells.data(),
                             mask, anchor),
                      StatusOk)
                << mc.name;
            for (int y = 0; y < roi.height; ++y)
                for (int x = 0; x < roi.width; ++x) {
                    for (int c = 0; c < mc.channels; ++c)
                        ASSERT_EQ(dst.at(x, y, c), NaiveExtreme(mc, frame, cells, mask, x, y, c))
                            << mc.name << " at " << x << "," << y << "," << c;
                    if (mc.pixel == 4) {
                        // 0xEE was filled in before the call, so the fourth element must not have
                        // been written.
                        ASSERT_EQ(dst.at(x, y, 3), 0xEE) << mc.name;
                    }
                }
            EXPECT_TRUE(dst.GuardsIntact()) << mc.name;
        }
}

// Several calls break more than one rule, and the code returned shows which check comes first:
// null pointer, zero step, ROI size, mask size, mask of zeros, then anchor.
TEST(ImageErodeDilate, ArgumentChecksInTheirOrder)
{
    Ipp8u src[256] = {}, dst[256];
    const Ipp8u ones[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1}, zeros[9] = {};
    for (const MorphCase& mc : Cases()) {
        const int k = mc.pixel;
        const ImageSize roi{4, 2}, m3{3, 3};
        // The source step has to hold the ROI and the mask's overhang, 6 pixels here, the
        // destination step only the 4 of the ROI. The pointer s is pixel (1, 1), matching the
        // anchor.
        const int srcStep = k * (3 + 4 - 1), dstStep = k * 4;
        const Ipp8u* s = src + srcStep + k;
        auto run = [&](const Ipp8u* sp, int ss, int ds, ImageSize r, const Ipp8u* m, ImageSize ms, ImagePoint a) {
            return mc.run(sp, ss, dst, ds, r, m, ms, a);
        };
        EXPECT_EQ(run(s, srcStep, dstStep, roi, nullptr, m3, {1, 1}), -8) << mc.name;
        EXPECT_EQ(run(nullptr, 0, dstStep, {0, 0}, ones, m3, {1, 1}), -8) << mc.name;
        EXPECT_EQ(run(s, 0, dstStep, {0, 0}, ones, m3, {1, 1}), -14) << mc.name;
        EXPECT_EQ(run(s, srcStep, 0, {0, 0}, ones, m3, {1, 1}), -14) << mc.name;
        EXPECT_EQ(run(s, srcStep, dstStep, {0, 2}, ones, {0, 3}, {1, 1}), -6) << mc.name;
        EXPECT_EQ(run(s, srcStep, dstStep, roi, zeros, {0, 3}, {9, 9}), -33) << mc.name;
        EXPECT_EQ(run(s, srcStep, dstStep, roi, zeros, m3, {9, 9}), -59) << mc.name;
        EXPECT_EQ(run(s, srcStep, dstStep, roi, zeros, {1, 1}, {0, 0}), -59) << mc.name;
        // Anchors run from 0 to the mask size less one, so 3 and -1 are the nearest failing values
        // on either side.
        EXPECT_EQ(run(s, srcStep, dstStep, roi, ones, m3, {3, 1}), -34) << mc.name;
        EXPECT_EQ(run(s, srcStep, dstStep, roi, ones, m3, {1, -1}), -34) << mc.name;
        // Steps exactly as wide as the rows pass; one byte less does not.
        EXPECT_EQ(run(s, srcStep, dstStep, roi, ones, m3, {1, 1}), 0) << mc.name;
        EXPECT_EQ(run(s, srcStep - 1, dstStep, roi, ones, m3, {1, 1}), -37) << mc.name;
        EXPECT_EQ(run(s, srcStep, dstStep - 1, roi, ones, m3, {1, 1}), -37) << mc.name;
    }
}

TEST(ImageErodeDilate, MorphologyStateIsCreatedAndReleased)
{
    const Ipp8u mask[6] = {0, 1, 0, 1, 1, 1};
    IppiMorphState* state = nullptr;
    ASSERT_EQ(own::ippiMorphologyInitAlloc_8u_C3R(64, mask, {3, 2}, {1, 1}, &state), 0);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(state) % 32, 0u);
    EXPECT_EQ(own::ippiMorphologyFree(state), 0);
    EXPECT_EQ(own::ippiMorphologyFree(nullptr), -8);

    // The erode and dilate calls return -59 for such a mask.
    const Ipp8u zeros[4] = {};
    state = nullptr;
    ASSERT_EQ(own::ippiMorphologyInitAlloc_8u_C3R(8, zeros, {2, 2}, {0, 0}, &state), 0); // an all-zero mask is accepted
    EXPECT_EQ(own::ippiMorphologyFree(state), 0);

    // A refused call must leave the caller's pointer as it was; the check at the end covers the
    // four calls that receive this one.
    IppiMorphState* untouched = nullptr;
    EXPECT_EQ(own::ippiMorphologyInitAlloc_8u_C3R(8, mask, {0, 2}, {0, 0}, &untouched), -6);
    EXPECT_EQ(own::ippiMorphologyInitAlloc_8u_C3R(0, mask, {3, 2}, {0, 0}, &untouched), -6);
    EXPECT_EQ(own::ippiMorphologyInitAlloc_8u_C3R(8, nullptr, {3, 2}, {0, 0}, &untouched), -8);
    EXPECT_EQ(own::ippiMorphologyInitAlloc_8u_C3R(8, mask, {3, 2}, {3, 0}, &untouched), -34);
    EXPECT_EQ(own::ippiMorphologyInitAlloc_8u_C3R(8, mask, {3, 2}, {0, 0}, nullptr), -8);
    EXPECT_EQ(untouched, nullptr);
}

TEST(ImageErodeDilate, WideRowsAndMaskShapesMatchTheNaiveExtreme)
{
    // Rows wider than the cores' working chunks, and masks of each shape the
    // cores tell apart: a rectangle of ones, rows alike with holes and empty
    // rows between, a mask wider than the buffered form, and rows that differ.
    struct Shape {
        const char* name;
        ImageSize size;
        ImagePoint anchor;
        std::vector<Ipp8u> cells; // empty: all ones
    };
    // In the alike rows the values differ, but rows 0 and 2 are both non-zero in columns 0, 2 and
    // 3, and row 1 is empty. Two of the anchors lie in a corner or at an end of the mask, which
    // puts the frame to one side of the source pointer.
    const std::vector<Shape> shapes = {
        {"3x3 ones", {3, 3}, {1, 1}, {}},
        {"5x5 ones", {5, 5}, {2, 2}, {}},
        {"alike rows with holes", {4, 3}, {0, 2}, {9, 0, 1, 1, 0, 0, 0, 0, 3, 0, 200, 1}},
        {"one row", {6, 1}, {5, 0}, {0, 1, 1, 0, 1, 0}},
        {"70 wide", {70, 2}, {35, 1}, {}},
        {"rows differ", {3, 3}, {1, 1}, {0, 1, 0, 1, 1, 1, 0, 1, 0}},
    };
    std::mt19937 rng(1161);
    for (const MorphCase& mc : Cases())
        for (const Shape& shape : shapes)
            for (int width : {511, 1100}) {
                const ImageSize mask = shape.size, roi{width, 3};
                std::vector<Ipp8u> cells = shape.cells;
                // The short form has to be expanded here, because the reference reads width *
                // height cells.
                if (cells.empty()) cells.assign(static_cast<std::size_t>(mask.width) * mask.height, 1);
                // For width 1100 and the mask 70 wide, a frame row is 1100 + 70 - 1 = 1169 pixels.
                GuardedImage<Ipp8u> frame(roi.width + mask.width - 1, roi.height + mask.height - 1, mc.pixel, 0);
                frame.FillRandom(rng, 0, 255);
                GuardedImage<Ipp8u> dst(roi.width, roi.height, mc.pixel);
                dst.Fill(0xEE);
                const std::string what = mc.name + ", " + shape.name + ", width " + std::to_string(width);
                ASSERT_EQ(mc.run(frame.pixel(shape.anchor.x, shape.anchor.y), frame.step(), dst.data(), dst.step(), roi,
                                 cells.data(), mask, shape.anchor),
                          StatusOk)
                    << what;
                for (int y = 0; y < roi.height; ++y)
                    for (int x = 0; x < roi.width; ++x) {
                        for (int c = 0; c < mc.channels; ++c)
                            ASSERT_EQ(dst.at(x, y, c), NaiveExtreme(mc, frame, cells, mask, x, y, c))
                                << what << " at " << x << "," << y << "," << c;
                        if (mc.pixel == 4) {
                            ASSERT_EQ(dst.at(x, y, 3), 0xEE) << what;
                        }
                    }
                EXPECT_TRUE(dst.GuardsIntact()) << what;
            }
}

} // namespace erode_dilate_test
