// Linear convolution against a long-double direct sum, on both sides of every
// threshold between the direct method, one transform and overlap-save.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "primitives/filters/convolution.h"
#include "tests/primitives/random_vectors.h"

namespace {

using fft_test::RandomReal;

// Adds each product into out[i + j]: {1, 2} with {3, 4} gives {3, 10, 8}. The inputs must not both
// be empty, as the unsigned size would wrap. The cast stands before the product so that it is
// formed in long double.
std::vector<long double> ReferenceConv(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<long double> out(a.size() + b.size() - 1, 0.0L);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            out[i + j] += static_cast<long double>(a[i]) * b[j];
        }
    }
    return out;
}

double RelativeRms(const std::vector<double>& got, const std::vector<long double>& want)
{
    long double err = 0, norm = 0;
    for (std::size_t k = 0; k < want.size(); ++k) {
        err += (got[k] - want[k]) * (got[k] - want[k]);
        norm += want[k] * want[k];
    }
    return static_cast<double>(std::sqrt(err / norm));
}

TEST(Convolution, MatchesTheDirectSumOnBothSidesOfEveryThreshold)
{
    struct Case {
        int len1, len2;
        const char* why;
    };
    // The sizes follow from the lengths: 100 and 49 samples give 100 + 49 - 1 = 148 outputs, and a
    // 256-point block with a 40-sample input yields 256 - 40 + 1 = 217 new ones. The test sees
    // only the accuracy, not which method ran, so if a threshold moves these cases still pass but
    // no longer straddle it and have to move too.
    const Case cases[] = {
        {1, 50, "one sample: direct"},
        {100, 49, "148 outputs: direct"},
        {100, 51, "150 outputs: one transform"},
        {200, 31, "shorter input 31: direct"},
        {200, 32, "shorter input 32: overlap-save"},
        {40, 119, "longer below 3x shorter: one transform"},
        {40, 120, "longer 3x shorter: overlap-save"},
        {100, 100, "equal lengths: one transform of 256"},
        {1000, 40, "overlap-save of 256, step 217"},
        {4095, 20, "direct, one block"},
        {9000, 20, "direct in 4096-sample blocks"},
        {10000, 100, "overlap-save over many blocks"},
    };
    for (const Case& c : cases) {
        const std::vector<double> a = RandomReal(static_cast<std::size_t>(c.len1), 1),
                                  b = RandomReal(static_cast<std::size_t>(c.len2), 2);
        const std::vector<long double> want = ReferenceConv(a, b);
        std::vector<double> y(want.size()), swapped(want.size());
        ASSERT_EQ(own::ippsConv_64f(a.data(), c.len1, b.data(), c.len2, y.data()), ippStsNoErr) << c.why;
        // Convolution commutes, so one reference serves both argument orders, and each case also
        // runs with the longer input in the other place.
        ASSERT_EQ(own::ippsConv_64f(b.data(), c.len2, a.data(), c.len1, swapped.data()), ippStsNoErr) << c.why;
        EXPECT_LE(RelativeRms(y, want), 1e-14) << c.why;
        EXPECT_LE(RelativeRms(swapped, want), 1e-14) << c.why;
    }
}

TEST(Convolution, SingleSampleScalesTheOtherInput)
{
    const double one = -2.5;
    const std::vector<double> b = RandomReal(300, 3);
    std::vector<double> y(300);
    ASSERT_EQ(own::ippsConv_64f(&one, 1, b.data(), 300, y.data()), ippStsNoErr);
    for (std::size_t k = 0; k < b.size(); ++k) {
        // Each output is a single product with nothing to add, so exact equality can be asked.
        EXPECT_EQ(y[k], -2.5 * b[k]);
    }
}

TEST(Convolution, RejectsNullAndEmptyInputsWithoutWriting)
{
    const double a[2] = {1, 2};
    double y[3] = {9, 9, 9};
    // The input is both null and empty here; the null pointer must be the error reported.
    EXPECT_EQ(own::ippsConv_64f(nullptr, 0, a, 2, y), ippStsNullPtrErr);
    EXPECT_EQ(own::ippsConv_64f(a, 2, nullptr, 2, y), ippStsNullPtrErr);
    EXPECT_EQ(own::ippsConv_64f(a, 2, a, 2, nullptr), ippStsNullPtrErr);
    EXPECT_EQ(own::ippsConv_64f(a, 0, a, 2, y), ippStsSizeErr);
    EXPECT_EQ(own::ippsConv_64f(a, 2, a, -1, y), ippStsSizeErr);
    // The 9s set at the start must survive all five rejected calls.
    EXPECT_EQ(std::vector<double>(y, y + 3), std::vector<double>(3, 9.0));
}

} // namespace
