// test-labels: slow
// The four-step plans (2^17 points and more) on arrays placed anywhere in a
// cache line: their steps copy sequences between the arrays and the work
// buffer a few side by side, so the ends of every copied block must land
// where they belong and touch nothing around the result.
#include <gtest/gtest.h>

#include "tests/primitives/fft_placed.h"

namespace {

class PlacedLargeFFT : public testing::TestWithParam<int> {};

TEST_P(PlacedLargeFFT, ComplexGivesTheReferenceAndTheSameBitsAtEveryPlacement)
{
    fft_test::CheckComplexAtEveryPlacement(GetParam());
}

TEST_P(PlacedLargeFFT, RealGivesTheReferenceAndTheSameBitsAtEveryPlacement)
{
    fft_test::CheckRealAtEveryPlacement(GetParam());
}

TEST_P(PlacedLargeFFT, ResultsOffALineTouchNothingAroundThemUnderEveryScaling)
{
    fft_test::CheckResultsOffALineTouchNothing(GetParam());
}

// Square and oblong splits (N1 = N2, N1 = 2 N2), the real ones over complex
// transforms of 2^16 (the split plans) to 2^19.
INSTANTIATE_TEST_SUITE_P(Orders, PlacedLargeFFT, testing::Range(17, 21));

} // namespace
