/*
 * Tests the morphology core: how a mask is classified, how large its state block is and which
 * words that block holds, and whether the row functions for general masks agree with a direct
 * minimum and maximum. Kind returns the class of a mask and leaves the analysed shape in the
 * caller's array, while Word reads single 32-bit words out of a built state. State creation runs
 * as a size query first and then as a build, either in memory the call allocates, which the test
 * must release with AlignedFree, or in a buffer the test owns.
 */
#include <gtest/gtest.h>

#include "image/morphology/morphology.h"
#include "primitives/support/aligned_block.h"
#include "tests/image/image_kit.h"

#include <cstring>
#include <random>
#include <vector>

namespace morphology_test {

using namespace own;
using image_test::GuardedImage;

namespace {

// The state is a plain byte block, so the word is copied out with memcpy, which needs neither
// alignment nor a cast pointer. Word 2, for example, is bytes 8 to 11.
std::int32_t Word(const Ipp8u* block, int word)
{
    std::int32_t v;
    std::memcpy(&v, block + 4 * word, 4);
    return v;
}

// The status of the analysis is dropped. Because kind starts at -1, an analysis that never sets it
// shows up as -1.
int Kind(const std::vector<Ipp8u>& mask, int w, int h, int ax, int ay, std::int32_t* shape)
{
    int kind = -1;
    AnalyseMorphologyMask(mask.data(), w, h, ax, ay, &kind, shape, 0);
    return kind;
}

} // namespace

TEST(Morphology, MaskKinds)
{
    std::int32_t shape[kShapeWords] = {};
    EXPECT_EQ(Kind(std::vector<Ipp8u>(9, 0), 3, 3, 1, 1, shape), MaskEmpty);
    // An empty mask does not keep its own geometry: 3 x 3 with anchor (1, 1) comes back as the
    // words 1, 1, 0, 0.
    EXPECT_EQ((std::vector<int>{shape[0], shape[1], shape[2], shape[3]}), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(Kind(std::vector<Ipp8u>(9, 1), 3, 3, 1, 1, shape), MaskRectangle);
    EXPECT_EQ((std::vector<int>{shape[0], shape[1], shape[2], shape[3]}), (std::vector<int>{3, 3, 1, 1}));
    std::vector<Ipp8u> centre(25, 0);
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 4; ++x)
            centre[y * 5 + x] = 1;
    // The ones fill columns and rows 1 to 3, so the mask is trimmed to 3 x 3 and the anchor moves
    // with it: 2 - 1 = 1. The words therefore match those of the solid 3 x 3 mask.
    EXPECT_EQ(Kind(centre, 5, 5, 2, 2, shape), MaskRectangle);
    EXPECT_EQ((std::vector<int>{shape[0], shape[1], shape[2], shape[3]}), (std::vector<int>{3, 3, 1, 1}));
    EXPECT_EQ(Kind(centre, 5, 5, 0, 0, shape), MaskRectangle); // anchor outside the rectangle
    const std::vector<Ipp8u> plus = {0, 1, 0, 1, 1, 1, 0, 1, 0};
    ASSERT_EQ(Kind(plus, 3, 3, 1, 1, shape), MaskRowRuns);
    EXPECT_EQ(shape[6], 3);
    EXPECT_EQ(shape[7], 2);
    // Words 8 to 11 of the shape are byte offsets counted from the start of the shape array, not
    // from the word that holds them.
    const auto list = [&](int word, int count) {
        std::vector<int> v(count);
        std::memcpy(v.data(), reinterpret_cast<const Ipp8u*>(shape) + shape[word], 4 * static_cast<std::size_t>(count));
        return v;
    };
    EXPECT_EQ(list(8, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list(9, 3), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(list(10, 2), (std::vector<int>{3, 1}));
    EXPECT_EQ(list(11, 2), (std::vector<int>{1, 0}));
    // The anchor matters as well as the cells: the same plus with its anchor on the zero corner
    // cell is general.
    EXPECT_EQ(Kind(plus, 3, 3, 0, 0, shape), MaskGeneral);
    EXPECT_EQ(Kind({1, 0, 1}, 3, 1, 0, 0, shape), MaskGeneral);
    std::vector<Ipp8u> tall(256, 0);
    EXPECT_EQ(Kind(tall, 1, 256, 0, 0, shape), MaskEmpty);
    // One set cell with the anchor elsewhere would pass as a rectangle in a small mask, as in the
    // 5 x 5 case above. At 256 rows it must be general.
    tall[7] = 1;
    EXPECT_EQ(Kind(tall, 1, 256, 0, 0, shape), MaskGeneral);
}

TEST(Morphology, StateSizesAndLayout)
{
    const std::vector<Ipp8u> solid(9, 1);
    int size = 0;
    ASSERT_EQ(MorphologyInitState(1, 3, 100, solid.data(), 3, 3, 1, 1, nullptr, &size, 0, 0), 0);
    // 16 + (16 * 3 + 2 * 3 * (3 * 100 + 32) + 32) + 112 = 16 + 2072 + 112 = 2200.
    EXPECT_EQ(size, 2200);
    Ipp8u* state = nullptr;
    ASSERT_EQ(MorphologyInitState(1, 3, 100, solid.data(), 3, 3, 1, 1, &state, nullptr, 2, 0), 0);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(Word(state, StateSize), 2200);
    EXPECT_EQ(Word(state, StateKind), MaskRectangle);
    EXPECT_EQ(Word(state, StateMarker), -1);
    EXPECT_EQ(Word(state, StateWidth), 3);
    EXPECT_EQ(std::memcmp(state + Word(state, StateMaskOffset), solid.data(), 9), 0);
    AlignedFree(state);

    const std::vector<Ipp8u> zero(12, 0);
    ASSERT_EQ(MorphologyInitState(1, 1, 10, zero.data(), 4, 3, 2, 1, nullptr, &size, 0, 0), 0);
    EXPECT_EQ(size, 16 + 80);
    state = nullptr;
    ASSERT_EQ(MorphologyInitState(1, 1, 10, zero.data(), 4, 3, 2, 1, &state, nullptr, 2, 0), 0);
    // The mask width is stored as given, but the anchor column becomes 0 although 2 was passed, as
    // for the empty mask in MaskKinds.
    EXPECT_EQ(Word(state, StateWidth), 4);
    EXPECT_EQ(Word(state, StateAnchorX), 0);
    AlignedFree(state);

    const std::vector<Ipp8u> gap = {1, 0, 1, 1, 1, 1};
    ASSERT_EQ(MorphologyInitState(1, 3, 10, gap.data(), 3, 2, 1, 0, nullptr, &size, 0, 0), 0);
    EXPECT_EQ(size, 16 + 2 * 2 * 48 + 96); // R = A16((10 + 3) x 3) = 48
    std::vector<Ipp8u> caller(static_cast<std::size_t>(size) + 16);
    state = caller.data();
    ASSERT_EQ(MorphologyInitState(1, 3, 10, gap.data(), 3, 2, 1, 0, &state, nullptr, 1, 0), 0);
    EXPECT_EQ(Word(caller.data(), StateRowLength), 48);

    EXPECT_EQ(MorphologyInitState(1, 1, 10, nullptr, 3, 3, 1, 1, &state, &size, 0, 0), -8);
    EXPECT_EQ(MorphologyInitState(1, 1, 0, solid.data(), 3, 3, 1, 1, &state, &size, 0, 0), -6);
    // Anchors must lie inside the mask: column 3 of a three-column mask is one too far, and a
    // negative row fails in the same way.
    EXPECT_EQ(MorphologyInitState(1, 1, 10, solid.data(), 3, 3, 3, 1, &state, &size, 0, 0), -34);
    EXPECT_EQ(MorphologyInitState(1, 1, 10, solid.data(), 3, 3, 1, -1, &state, &size, 0, 0), -34);
    EXPECT_EQ(MorphologyInitState(1, 1, 10, solid.data(), 3, 3, 1, 1, nullptr, nullptr, 2, 0), -8);
    int runs = MorphRunsBufferSize(10, 3, 2, 1, 3);
    EXPECT_EQ(runs, 20 * 3 + 36 + 7 * (30 + 32));
    EXPECT_EQ(CopyVector_8u(nullptr, caller.data(), 1), -8);
    EXPECT_EQ(ZeroVector_8u(caller.data(), 0), -6);
}

TEST(Morphology, MaskCoresMatchNaiveMinMax)
{
    std::mt19937 rng(81);
    const std::vector<Ipp8u> mask = {0, 1, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0};
    const int mw = 4, mh = 3, width = 9;
    for (int channels : {1, 3}) {
        // The window for output x covers source columns x to x + mw - 1, so the source needs mw -
        // 1 = 3 more columns than the output: x = 8 reads up to column 11.
        GuardedImage<Ipp8u> src(width + mw - 1, mh, channels, 0);
        src.FillRandom(rng, 0, 255);
        GuardedImage<Ipp8u> lo(width, 1, channels), hi(width, 1, channels);
        if (channels == 1) {
            ErodeMask_8u_C1(src.data(), src.step(), lo.data(), width, mask.data(), mw, mh);
            DilateMask_8u_C1(src.data(), src.step(), hi.data(), width, mask.data(), mw, mh);
        } else {
            ErodeMask_8u_C3(src.data(), src.step(), lo.data(), width, mask.data(), mw, mh);
            DilateMask_8u_C3(src.data(), src.step(), hi.data(), width, mask.data(), mw, mh);
        }
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                int mn = 255, mx = 0;
                for (int j = 0; j < mh; ++j)
                    for (int i = 0; i < mw; ++i)
                        if (mask[j * mw + i])
                            mn = std::min<int>(mn, src.at(x + i, j, c)), mx = std::max<int>(mx, src.at(x + i, j, c));
                EXPECT_EQ(lo.at(x, 0, c), mn);
                EXPECT_EQ(hi.at(x, 0, c), mx);
            }
    }
    // The anchor alone returns the source.
    const std::vector<Ipp8u> single = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    GuardedImage<Ipp8u> src(7, 3, 1, 0), out(5, 1, 1);
    src.FillRandom(rng, 0, 255);
    // The single set cell is at (1, 1) of the 3 x 3 window, hence the shift by one column and one
    // row in the comparison.
    DilateMask_8u_C1(src.data(), src.step(), out.data(), 5, single.data(), 3, 3);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(out.at(x, 0), src.at(x + 1, 1));
}

} // namespace morphology_test
