// The real FFT in CCS layout: argument checks, exact cases, the layout of the
// spectrum and its conjugate expansion. Accuracy per order is proven in
// fft_orders_test.
#include <gtest/gtest.h>

#include <vector>

#include "primitives/fft/fft_complex.h"
#include "primitives/fft/fft_real.h"
#include "tests/primitives/fft_reference.h"

namespace {

using fft_test::RandomReal;

// Every case must fail on its arguments alone, so the test checks the status returned and also
// that the caller's pointer still holds what it held before the call.
TEST(RealFFT, CreationRejectsBadOrdersFlagsAndNullWithoutWritingTheSpec)
{
    // A made-up address that is only compared, never dereferenced. A null start value would not
    // show a failing creation that stores null.
    IppsFFTSpec_R_64f* const untouched = reinterpret_cast<IppsFFTSpec_R_64f*>(0x5678);
    struct Case {
        int order, flag;
        IppStatus status;
    };
    // Each row breaks one argument and keeps the other valid, so the expected status does not
    // depend on which check runs first. Flag 0 sets none of the IPP scaling bits, while 3 (1 + 2)
    // and 6 (2 + 4) each set two.
    for (const Case c :
         {Case{31, IPP_FFT_NODIV_BY_ANY, ippStsFftOrderErr}, Case{-1, IPP_FFT_DIV_BY_SQRTN, ippStsFftOrderErr},
          Case{8, 0, ippStsFftFlagErr}, Case{8, 3, ippStsFftFlagErr}, Case{1, 6, ippStsFftFlagErr}}) {
        IppsFFTSpec_R_64f* spec = untouched;
        EXPECT_EQ(own::ippsFFTInitAlloc_R_64f(&spec, c.order, c.flag, ippAlgHintNone), c.status);
        EXPECT_EQ(spec, untouched);
    }
    EXPECT_EQ(own::ippsFFTInitAlloc_R_64f(nullptr, 8, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone), ippStsNullPtrErr);
}

TEST(RealFFT, OperationsRejectNullAndComplexSpecs)
{
    IppsFFTSpec_C_64fc* complexSpec = nullptr;
    ASSERT_EQ(own::ippsFFTInitAlloc_C_64fc(&complexSpec, 8, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone), ippStsNoErr);
    // A live record of the wrong kind: the cast changes only the pointer's type, so the calls
    // below have to tell the kind from the record itself.
    auto* asReal = reinterpret_cast<IppsFFTSpec_R_64f*>(complexSpec);
    IppsFFTSpec_R_64f* spec = nullptr;
    ASSERT_EQ(own::ippsFFTInitAlloc_R_64f(&spec, 8, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone), ippStsNoErr);

    // 2^8 real points have 129 CCS bins, 258 doubles, so both arrays are long enough for either
    // direction.
    const std::vector<double> src = RandomReal(258, 5);
    std::vector<double> dst(258, 7.0);
    for (auto* transform : {own::ippsFFTFwd_RToCCS_64f, own::ippsFFTInv_CCSToR_64f}) {
        EXPECT_EQ(transform(src.data(), dst.data(), nullptr, nullptr), ippStsNullPtrErr);
        EXPECT_EQ(transform(src.data(), dst.data(), asReal, nullptr), ippStsContextMatchErr);
        EXPECT_EQ(transform(nullptr, dst.data(), spec, nullptr), ippStsNullPtrErr);
        EXPECT_EQ(transform(src.data(), nullptr, spec, nullptr), ippStsNullPtrErr);
    }
    // One check after all eight refused calls: a write by either direction would have replaced
    // some of the 7.0 fill.
    EXPECT_EQ(dst, std::vector<double>(258, 7.0));
    int size = -1;
    EXPECT_EQ(own::FFTWorkSize_R(asReal, &size), ippStsContextMatchErr);
    EXPECT_EQ(own::ippsFFTGetBufSize_R_64f(asReal, &size), ippStsContextMatchErr);
    EXPECT_EQ(own::ippsFFTGetBufSize_R_64f(spec, nullptr), ippStsNullPtrErr);
    EXPECT_EQ(own::ippsFFTFree_R_64f(asReal), ippStsContextMatchErr);
    EXPECT_EQ(own::ippsFFTFree_R_64f(nullptr), ippStsNullPtrErr);
    // The refused free above must have left this record whole, since it is released here through
    // its own type.
    EXPECT_EQ(own::ippsFFTFree_C_64fc(complexSpec), ippStsNoErr);
    EXPECT_EQ(own::ippsFFTFree_R_64f(spec), ippStsNoErr);
}

TEST(RealFFT, ConstantSignalGivesExactBinZero)
{
    const double c = 0.3;
    const std::vector<double> x(256, c);
    struct Case {
        int flag;
        double bin0;
    };
    // 0.3 has no exact binary form, but multiplying by 256 changes only the exponent, so 256 * c
    // is exact and the results can be compared without a tolerance. Dividing by N = 256 gives c
    // back.
    for (const Case k : {Case{IPP_FFT_NODIV_BY_ANY, 256 * c}, Case{IPP_FFT_DIV_FWD_BY_N, c}}) {
        IppsFFTSpec_R_64f* spec = nullptr;
        ASSERT_EQ(own::ippsFFTInitAlloc_R_64f(&spec, 8, k.flag, ippAlgHintAccurate), ippStsNoErr);
        std::vector<double> y(258, 1.0);
        ASSERT_EQ(own::ippsFFTFwd_RToCCS_64f(x.data(), y.data(), spec, nullptr), ippStsNoErr);
        EXPECT_EQ(y[0], k.bin0);
        // The imaginary part of bin 0. The array starts at 1.0, so the zero must really have been
        // written.
        EXPECT_EQ(y[1], 0.0);
        own::ippsFFTFree_R_64f(spec);
    }
}

TEST(RealFFT, SmallOrdersWriteTheCcsLayoutExactly)
{
    IppsFFTSpec_R_64f* spec = nullptr;
    // Order 0: x0 times the factor and 0.0, and back.
    ASSERT_EQ(own::ippsFFTInitAlloc_R_64f(&spec, 0, IPP_FFT_DIV_BY_SQRTN, ippAlgHintNone), ippStsNoErr);
    // Order 0 writes one complex bin, two doubles, here over its own source; the third value is a
    // guard that must stay 9.0. The factor is 1 / sqrt(1), so 2.5 comes through unchanged.
    double one[3] = {2.5, 9.0, 9.0};
    ASSERT_EQ(own::ippsFFTFwd_RToCCS_64f(one, one, spec, nullptr), ippStsNoErr);
    EXPECT_TRUE(one[0] == 2.5 && one[1] == 0.0 && one[2] == 9.0);
    double back = 0;
    ASSERT_EQ(own::ippsFFTInv_CCSToR_64f(one, &back, spec, nullptr), ippStsNoErr);
    EXPECT_EQ(back, 2.5);
    own::ippsFFTFree_R_64f(spec);
    // Order 1: (x0 + x1, 0.0, x0 - x1, 0.0).
    ASSERT_EQ(own::ippsFFTInitAlloc_R_64f(&spec, 1, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone), ippStsNoErr);
    const double two[2] = {1.25, -3.0};
    double ccs[4] = {9, 9, 9, 9};
    ASSERT_EQ(own::ippsFFTFwd_RToCCS_64f(two, ccs, spec, nullptr), ippStsNoErr);
    // 1.25 + (-3.0) = -1.75 and 1.25 - (-3.0) = 4.25, both exact in binary. The fill of 9 shows
    // that both imaginary zeros are written.
    EXPECT_TRUE(ccs[0] == -1.75 && ccs[1] == 0.0 && ccs[2] == 4.25 && ccs[3] == 0.0);
    own::ippsFFTFree_R_64f(spec);
}

TEST(RealFFT, ConjugateExpansionCompletesTheSpectrum)
{
    const std::size_t n = 256;
    const std::vector<double> x = RandomReal(n, 9);
    IppsFFTSpec_R_64f* spec = nullptr;
    ASSERT_EQ(own::ippsFFTInitAlloc_R_64f(&spec, 8, IPP_FFT_NODIV_BY_ANY, ippAlgHintNone), ippStsNoErr);
    // Room for all 256 bins, though the forward transform gives only bins 0 to 128; the rest hold
    // the fill until the expansion.
    std::vector<Ipp64fc> y(n, Ipp64fc{5.0, 5.0});
    ASSERT_EQ(own::ippsFFTFwd_RToCCS_64f(x.data(), reinterpret_cast<double*>(y.data()), spec, nullptr), ippStsNoErr);
    // Taken before the expansion, which works in place, to show that it leaves bins 0 to n / 2 as
    // they were.
    const std::vector<Ipp64fc> half = y;
    ASSERT_EQ(own::ippsConjCcs_64fc_I(y.data(), static_cast<int>(n)), ippStsNoErr);
    for (std::size_t m = 0; m <= n / 2; ++m) {
        EXPECT_TRUE(y[m].re == half[m].re && y[m].im == half[m].im) << m;
    }
    // Bin 129 mirrors bin 127, and bin 255 mirrors bin 1. Bins 0 and 128 are their own mirrors, so
    // they are left out.
    for (std::size_t m = n / 2 + 1; m < n; ++m) {
        EXPECT_TRUE(y[m].re == y[n - m].re && y[m].im == -y[n - m].im) << m;
    }
    const auto reference = fft_test::ReferenceDft(fft_test::Widen(x), false);
    EXPECT_LE(fft_test::RelativeRms(y.data(), reference, 1), fft_test::Tolerance(8));
    own::ippsFFTFree_R_64f(spec);

    // Odd length: elements 3 and 4 from 2 and 1; lengths 1 and 2 write nothing.
    std::vector<Ipp64fc> five = {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}};
    ASSERT_EQ(own::ippsConjCcs_64fc_I(five.data(), 5), ippStsNoErr);
    EXPECT_TRUE(five[2].re == 3 && five[3].re == 3 && five[3].im == -30 && five[4].re == 2 && five[4].im == -20);
    std::vector<Ipp64fc> two = {{1, 10}, {2, 20}};
    ASSERT_EQ(own::ippsConjCcs_64fc_I(two.data(), 2), ippStsNoErr);
    EXPECT_TRUE(two[1].re == 2 && two[1].im == 20);
    // Both arguments are bad here, and the null status must win over the size status.
    EXPECT_EQ(own::ippsConjCcs_64fc_I(nullptr, 0), ippStsNullPtrErr);
    EXPECT_EQ(own::ippsConjCcs_64fc_I(two.data(), 0), ippStsSizeErr);
    EXPECT_EQ(own::ippsConjCcs_64fc_I(two.data(), -3), ippStsSizeErr);
}

} // namespace
