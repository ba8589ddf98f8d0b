// The transforms on arrays placed anywhere in a cache line: the passes take
// data that start half a line in by whole lines with one wrapped group of
// lanes, so every placement must give the reference, and the same bits as an
// array on a line.
#include <gtest/gtest.h>

#include "tests/primitives/fft_placed.h"

namespace {

// Orders of every plan kind: passes alone (5, 9), blocks joined by radix-2
// stages (10, 11), sixteen rows of small plans (12, 13), of blocked plans (14,
// 15) and of split plans (16).
class PlacedFFT : public testing::TestWithParam<int> {};

TEST_P(PlacedFFT, ComplexGivesTheReferenceAndTheSameBitsAtEveryPlacement)
{
    fft_test::CheckComplexAtEveryPlacement(GetParam());
}

TEST_P(PlacedFFT, RealGivesTheReferenceAndTheSameBitsAtEveryPlacement)
{
    fft_test::CheckRealAtEveryPlacement(GetParam());
}

// A result off a cache line is worked on whole lines from the line start
// before it; nothing outside the result may be touched, its first and last
// values must land where they belong, and every scaling must give the bits of
// the same transform into an array on a line. (Guard bytes around the result,
// the plans whose joins write such results: 2^10 and 2^11, and their
// neighbours; 2^15 and 2^16, whose first passes write whole lines of the
// result, the lines it shares with the bytes around it only in part.)
TEST(PlacedFFTBounds, ResultsOffALineTouchNothingAroundThemUnderEveryScaling)
{
    for (const int order : {9, 10, 11, 12, 14, 15, 16}) {
        fft_test::CheckResultsOffALineTouchNothing(order);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, PlacedFFT, testing::Values(5, 9, 10, 11, 12, 13, 14, 15, 16));

} // namespace
