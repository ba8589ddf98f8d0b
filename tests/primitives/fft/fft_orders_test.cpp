// Every order up to 2^20 points against the long-double reference.
#include <gtest/gtest.h>

#include "tests/primitives/fft_order_checks.h"

namespace {

class ComplexFFTOrder : public testing::TestWithParam<int> {};
TEST_P(ComplexFFTOrder, MatchesReferenceUnderEveryFlagInAndOutOfPlace) { fft_test::CheckComplexOrder(GetParam()); }
// Range leaves out its end, so orders 0 to 20 run here; 21 and up belong to the large-order test.
INSTANTIATE_TEST_SUITE_P(Orders, ComplexFFTOrder, testing::Range(0, 21));

class RealFFTOrder : public testing::TestWithParam<int> {};
TEST_P(RealFFTOrder, MatchesReferenceUnderEveryFlagInAndOutOfPlace) { fft_test::CheckRealOrder(GetParam()); }
// The same half-open range as for the complex orders; order 0, a single real point, is included.
INSTANTIATE_TEST_SUITE_P(Orders, RealFFTOrder, testing::Range(0, 21));

} // namespace
