// test-labels: slow
// Orders 2^21 to 2^24 (two and three split levels) against the long-double
// reference.
#include <gtest/gtest.h>

#include "tests/primitives/fft_order_checks.h"

namespace {

class ComplexFFTLargeOrder : public testing::TestWithParam<int> {};
TEST_P(ComplexFFTLargeOrder, MatchesReferenceUnderEveryFlagInAndOutOfPlace)
{
    fft_test::CheckComplexOrder(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Orders, ComplexFFTLargeOrder, testing::Range(21, 25));

class RealFFTLargeOrder : public testing::TestWithParam<int> {};
TEST_P(RealFFTLargeOrder, MatchesReferenceUnderEveryFlagInAndOutOfPlace) { fft_test::CheckRealOrder(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Orders, RealFFTLargeOrder, testing::Range(21, 25));

}  // namespace
