// test-labels: slow
// Orders 2^21 to 2^24 (two and three split levels) against the long-double
// reference.
#include <gtest/gtest.h>

#include "tests/primitives/fft_order_checks.h"

namespace {

// The transforms run on one thread: ThreadSanitizer has nothing to find in
// them, and its instrumentation makes these sizes take far beyond any limit.
// The program still loads and runs there, the checks do not.
#if defined(__SANITIZE_THREAD__)
#define SKIP_UNDER_TSAN() GTEST_SKIP() << "single-threaded numerics at 2^21 and more points"
#else
#define SKIP_UNDER_TSAN() (void)0
#endif

class ComplexFFTLargeOrder : public testing::TestWithParam<int> {};
TEST_P(ComplexFFTLargeOrder, MatchesReferenceUnderEveryFlagInAndOutOfPlace)
{
    SKIP_UNDER_TSAN();
    fft_test::CheckComplexOrder(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Orders, ComplexFFTLargeOrder, testing::Range(21, 25));

class RealFFTLargeOrder : public testing::TestWithParam<int> {};
TEST_P(RealFFTLargeOrder, MatchesReferenceUnderEveryFlagInAndOutOfPlace)
{
    SKIP_UNDER_TSAN();
    fft_test::CheckRealOrder(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Orders, RealFFTLargeOrder, testing::Range(21, 25));

} // namespace
