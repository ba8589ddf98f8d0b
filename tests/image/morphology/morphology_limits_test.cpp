#include <gtest/gtest.h>

#include "image/morphology/erode_dilate.h"
#include "image/morphology/morphology.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace morphology_limits_test {

using namespace own;

namespace {

const std::vector<Ipp8u> kSolid(9, 1);                        // a rectangle
const std::vector<Ipp8u> kPlus = {0, 1, 0, 1, 1, 1, 0, 1, 0}; // row runs of lengths 3 and 1
const std::vector<Ipp8u> kGap = {1, 0, 1, 1, 1, 1};           // 3 x 2, a row of two runs: general

// State sizes written from the documented layouts for 8-bit, three-channel
// states of ROI width w (the masks above, anchor (1, 1) or (1, 0)).
std::int64_t SolidBytes(std::int64_t w) { return 16 + (16 * 3 + 2 * 3 * (3 * w + 32) + 32) + 112; }
std::int64_t PlusBytes(std::int64_t w) { return 16 + (20 * 3 + 36 + (3 * 2 + 1) * (3 * w + 32)) + 8 * (3 + 2) + 128; }
std::int64_t GapBytes(std::int64_t w) { return 16 + 2 * 2 * (((w + 3) * 3 + 15) / 16 * 16) + 96; }

TEST(ImageMorphologyLimits, StateSizesPastTheIntRangeAreRefused)
{
    const struct {
        std::string what;
        const std::vector<Ipp8u>* mask;
        int maskW, maskH, anchorY;
        std::int64_t (*bytes)(std::int64_t);
    } masks[] = {{"rectangle", &kSolid, 3, 3, 1, SolidBytes},
                 {"row runs", &kPlus, 3, 3, 1, PlusBytes},
                 {"general", &kGap, 3, 2, 0, GapBytes}};
    const int widths[] = {10,        1000,      102261102, 102261103, 119304624,
                          119304625, 178956957, 178956962, 357913937, INT_MAX};
    for (const auto& m : masks)
        for (int w : widths) {
            const std::int64_t bytes = m.bytes(w);
            int size = -1;
            const IppStatus queried =
                MorphologyInitState(1, 3, w, m.mask->data(), m.maskW, m.maskH, 1, m.anchorY, nullptr, &size, 0, 0);
            Ipp8u* state = nullptr;
            if (bytes <= INT_MAX) {
                EXPECT_EQ(queried, StatusOk) << m.what << " " << w;
                EXPECT_EQ(size, bytes) << m.what << " " << w;
                continue;
            }
            EXPECT_EQ(queried, StatusSizeError) << m.what << " " << w;
            EXPECT_EQ(size, -1) << "the size cell is left alone";
            EXPECT_EQ(
                MorphologyInitState(1, 3, w, m.mask->data(), m.maskW, m.maskH, 1, m.anchorY, &state, nullptr, 2, 0),
                StatusNoMemory)
                << m.what << " " << w;
            EXPECT_EQ(state, nullptr);
        }
    // The public creation: no block can hold the state of the widest ROI.
    IppiMorphState* state = nullptr;
    EXPECT_EQ(ippiMorphologyInitAlloc_8u_C3R(INT_MAX, kSolid.data(), {3, 3}, {1, 1}, &state), StatusNoMemory);
    EXPECT_EQ(state, nullptr);
    // The rectangle formula itself: 16 h + 2 h (w K + 32) + 32.
    int size = -1;
    EXPECT_EQ(MorphRectBufferSize(INT_MAX / 4, 3, 3, 4, &size), StatusSizeError);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(MorphRectBufferSize(1000, 3, 3, 4, &size), StatusOk);
    EXPECT_EQ(size, 16 * 3 + 2 * 3 * (1000 * 4 + 32) + 32);
}

TEST(ImageMorphologyLimits, MasksAsWideAsTheIntRangeMeetTheStrideTest)
{
    // The source row the mask covers is longer than any step: -37, found
    // without overflowing the row's length.
    static const Ipp8u cells[4] = {1, 1, 1, 1};
    Ipp8u byte = 0;
    EXPECT_EQ(ippiErode_8u_C1R(&byte, INT_MAX, &byte, INT_MAX, {16, 2}, cells, {INT_MAX, 1}, {0, 0}),
              StatusStrideError);
    EXPECT_EQ(ippiDilate_8u_C3R(&byte, INT_MAX, &byte, INT_MAX, {2, 2}, cells, {INT_MAX - 1, 1}, {0, 0}),
              StatusStrideError);
}

IppiMorphState* AsState(void* p) { return static_cast<IppiMorphState*>(p); }

TEST(ImageMorphologyLimits, FreeRefusesWhatItDidNotMake)
{
    // Caller memory: a state built into it (a real header) and plain zero bytes.
    IppiMorphState* made = nullptr;
    ASSERT_EQ(ippiMorphologyInitAlloc_8u_C3R(10, kSolid.data(), {3, 3}, {1, 1}, &made), StatusOk);
    int size = 0;
    ASSERT_EQ(MorphologyInitState(1, 3, 10, kSolid.data(), 3, 3, 1, 1, nullptr, &size, 0, 0), StatusOk);
    std::vector<Ipp8u> builtInPlace(static_cast<std::size_t>(size) + 16);
    Ipp8u* inPlace = builtInPlace.data();
    ASSERT_EQ(MorphologyInitState(1, 3, 10, kSolid.data(), 3, 3, 1, 1, &inPlace, nullptr, 1, 0), StatusOk);
    std::vector<Ipp8u> zeros(256, 0);

    const struct {
        std::string what;
        IppiMorphState* state;
        IppStatus expected;
    } cases[] = {{"nil", nullptr, StatusNullPointer},
                 {"zero bytes", AsState(zeros.data()), StatusContextMismatch},
                 {"a state built in caller memory", AsState(inPlace), StatusContextMismatch},
                 {"a state it made", made, StatusOk}};
    for (const auto& c : cases)
        EXPECT_EQ(ippiMorphologyFree(c.state), c.expected) << c.what;
    EXPECT_EQ(zeros, std::vector<Ipp8u>(256, 0)) << "refused memory is not written";
}

} // namespace
} // namespace morphology_limits_test
