// Auto- and cross-correlation against long-double direct sums, on both sides of
// the direct/FFT thresholds.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "primitives/filters/correlation.h"
#include "tests/primitives/random_vectors.h"

namespace {

using fft_test::RandomComplex;
using fft_test::RandomReal;
using LC = std::complex<long double>;

// The two overloads let the templates below take real and complex samples alike; a real sample
// gets a zero imaginary part.
LC Widen(double v) { return v; }
LC Widen(const Ipp64fc& v) { return {v.re, v.im}; }

// sum conj(a[i]) * b[i + lag] over the overlap.
template <class T>
std::vector<LC> ReferenceCross(const std::vector<T>& a, const std::vector<T>& b, long lowLag, std::size_t count)
{
    // Output o is lag lowLag + o. For a = {1, 2}, b = {3, 4}, lowLag -1 and count 3, the sums are
    // 2 * 3 = 6, then 3 + 8 = 11, then 1 * 4 = 4. A lag without overlap leaves its sum at zero.
    std::vector<LC> out(count);
    for (std::size_t o = 0; o < count; ++o) {
        LC sum = 0;
        for (long i = 0; i < static_cast<long>(a.size()); ++i) {
            // Kept signed, because a negative lag can put j before the start of b, which the range
            // test then skips.
            const long j = i + static_cast<long>(o) + lowLag;
            if (j >= 0 && j < static_cast<long>(b.size())) {
                // The conjugate belongs to the first input. On the second it would turn each
                // result into its conjugate, which only complex data can show.
                sum += std::conj(Widen(a[static_cast<std::size_t>(i)])) * Widen(b[static_cast<std::size_t>(j)]);
            }
        }
        out[o] = sum;
    }
    return out;
}

// Relative RMS error; an all-zero reference must be met exactly.
template <class T>
double CorrRelativeRms(const std::vector<T>& got, const std::vector<LC>& want)
{
    long double err = 0, norm = 0;
    for (std::size_t k = 0; k < want.size(); ++k) {
        err += std::norm(Widen(got[k]) - want[k]);
        norm += std::norm(want[k]);
    }
    // With an all-zero reference the quotient would be 0/0, a NaN that fails even a correct
    // result, so the summed squared error is returned instead. Ten outputs left at 9 would then
    // give 810.
    return norm == 0 ? static_cast<double>(err) : static_cast<double>(std::sqrt(err / norm));
}

// Autocorrelation as the cross-correlation of x with itself from lag 0 up. Lags from x.size() on
// have no overlap and are zero: 700 samples and 900 outputs give 200 zeros at the end.
std::vector<LC> AutoReference(const std::vector<double>& x, std::size_t dstLen)
{
    std::vector<LC> want = ReferenceCross(x, x, 0, dstLen);
    for (std::size_t n = x.size(); n < dstLen; ++n) {
        want[n] = 0;
    }
    return want;
}

TEST(AutoCorrelation, RealDirectBelow600LagsAndFFTFrom600)
{
    struct Case {
        int srcLen, dstLen;
    };
    // The pair with 1000 samples differs only in the number of outputs, 599 against 600, so it
    // tests the switch by lags apart from the input length. The last two cases ask for more lags
    // than there are samples.
    for (const Case c :
         {Case{599, 599}, Case{600, 600}, Case{1000, 599}, Case{1000, 600}, Case{30, 50}, Case{700, 900}}) {
        const std::vector<double> x = RandomReal(static_cast<std::size_t>(c.srcLen), 5);
        // Prefilled with 9, so an output the call leaves unwritten cannot pass for a zero.
        std::vector<double> y(static_cast<std::size_t>(c.dstLen), 9.0);
        ASSERT_EQ(own::ippsAutoCorr_64f(x.data(), c.srcLen, y.data(), c.dstLen), ippStsNoErr);
        EXPECT_LE(CorrRelativeRms(y, AutoReference(x, y.size())), 1e-14) << c.srcLen << " " << c.dstLen;
        for (std::size_t n = x.size(); n < y.size(); ++n) {
            ASSERT_EQ(y[n], 0.0) << n;
        }
    }
}

TEST(AutoCorrelation, NormalisedFormsOfAConstant)
{
    // NormA: c^2 (n - k) / n; NormB: c^2 for every lag below n; zeros beyond.
    for (const int n : {50, 800}) {
        // The raw sum at lag k is c * c * (n - k). For n = 50 and k = 10 that is 0.5625 * 40 =
        // 22.5; NormA divides by 50 and gives 0.45, NormB divides by the 40 overlapping terms and
        // gives 0.5625.
        const double c = 0.75;
        const std::vector<double> x(static_cast<std::size_t>(n), c);
        std::vector<double> a(static_cast<std::size_t>(n) + 5), b(a.size());
        ASSERT_EQ(own::ippsAutoCorr_NormA_64f(x.data(), n, a.data(), n + 5), ippStsNoErr);
        ASSERT_EQ(own::ippsAutoCorr_NormB_64f(x.data(), n, b.data(), n + 5), ippStsNoErr);
        for (int k = 0; k < n; ++k) {
            EXPECT_NEAR(a[static_cast<std::size_t>(k)], c * c * (n - k) / n, 1e-13) << n << " " << k;
            EXPECT_NEAR(b[static_cast<std::size_t>(k)], c * c, 1e-13) << n << " " << k;
        }
        for (int k = n; k < n + 5; ++k) {
            EXPECT_EQ(a[static_cast<std::size_t>(k)], 0.0);
            EXPECT_EQ(b[static_cast<std::size_t>(k)], 0.0);
        }
    }
}

TEST(AutoCorrelation, ComplexDirectBelow96LagsAndFFTFrom96)
{
    for (const int len : {95, 96, 300}) {
        const std::vector<Ipp64fc> x = RandomComplex(static_cast<std::size_t>(len), 6);
        std::vector<Ipp64fc> y(static_cast<std::size_t>(len) + 3), a(y.size()), b(y.size());
        const int dstLen = static_cast<int>(y.size());
        ASSERT_EQ(own::ippsAutoCorr_64fc(x.data(), len, y.data(), dstLen), ippStsNoErr);
        // Lag n of the definition: sum x[i + n] conj(x[i]).
        std::vector<LC> want = ReferenceCross(x, x, 0, y.size());
        for (std::size_t n = x.size(); n < y.size(); ++n) {
            want[n] = 0;
        }
        EXPECT_LE(CorrRelativeRms(y, want), 1e-14) << len;
        // Lag 0 sums the squared magnitudes, which is real, but rounding in a transform may leave
        // a small imaginary part.
        EXPECT_NEAR(y[0].im, 0.0, 1e-13);

        ASSERT_EQ(own::ippsAutoCorr_NormA_64fc(x.data(), len, a.data(), dstLen), ippStsNoErr);
        ASSERT_EQ(own::ippsAutoCorr_NormB_64fc(x.data(), len, b.data(), dstLen), ippStsNoErr);
        // Stops before lag len, where the NormB divisor len - n would be 0.
        for (int n = 0; n < len; ++n) {
            const auto k = static_cast<std::size_t>(n);
            // Compared exactly, so the way of scaling is part of the check: NormA multiplies by
            // the rounded reciprocal of len, while NormB divides. The two can differ in the last
            // bit, so swapping one for the other may fail here.
            EXPECT_EQ(a[k].re, y[k].re * (1.0 / len));
            EXPECT_EQ(a[k].im, y[k].im * (1.0 / len));
            EXPECT_EQ(b[k].re, y[k].re / (len - n));
            EXPECT_EQ(b[k].im, y[k].im / (len - n));
        }
    }
}

TEST(CrossCorrelation, RealDirectAndFFTWithZeroStretches)
{
    struct Case {
        int len1, len2, dstLen, lowLag;
        const char* why;
    };
    // Overlap exists only for lags from -(len1 - 1) to len2 - 1. With 50 and 80 samples that is
    // -49 to 79, so 200 outputs from lag -70 begin with 21 zeros and end with 50. With 30 and 40
    // samples it is -29 to 39, which the windows -39 to -30 and 40 to 49 miss altogether.
    const Case cases[] = {
        {600, 600, 511, -200, "estimate 511: direct"},
        {600, 600, 512, -200, "estimate 512: FFT"},
        {50, 80, 200, -70, "zeros before and after, direct"},
        {2000, 2000, 6000, -2500, "zeros before and after, FFT"},
        {80, 50, 150, -100, "first input longer"},
        {1, 40, 50, -5, "one sample"},
        {30, 40, 10, -39, "all outputs zero in front"},
        {30, 40, 10, 40, "all outputs zero behind"},
        {3000, 700, 2000, -1000, "unequal lengths through the FFT"},
    };
    for (const Case& c : cases) {
        const std::vector<double> a = RandomReal(static_cast<std::size_t>(c.len1), 7),
                                  b = RandomReal(static_cast<std::size_t>(c.len2), 8);
        // The 9s make an output left unwritten in a zero stretch count as an error.
        std::vector<double> y(static_cast<std::size_t>(c.dstLen), 9.0);
        ASSERT_EQ(own::ippsCrossCorr_64f(a.data(), c.len1, b.data(), c.len2, y.data(), c.dstLen, c.lowLag), ippStsNoErr)
            << c.why;
        EXPECT_LE(CorrRelativeRms(y, ReferenceCross(a, b, c.lowLag, y.size())), 1e-14) << c.why;
    }
}

TEST(CrossCorrelation, OfASignalWithItselfIsItsAutocorrelation)
{
    for (const int len : {100, 900}) {
        const std::vector<double> x = RandomReal(static_cast<std::size_t>(len), 9);
        std::vector<double> cross(static_cast<std::size_t>(len)), autoCorr(cross.size());
        ASSERT_EQ(own::ippsCrossCorr_64f(x.data(), len, x.data(), len, cross.data(), len, 0), ippStsNoErr);
        ASSERT_EQ(own::ippsAutoCorr_64f(x.data(), len, autoCorr.data(), len), ippStsNoErr);
        for (std::size_t k = 0; k < cross.size(); ++k) {
            // The two functions may sum in a different order or switch method at different
            // lengths, so their results are compared closely rather than bit for bit.
            EXPECT_NEAR(cross[k], autoCorr[k], 1e-12) << len << " " << k;
        }
    }
}

TEST(CrossCorrelation, ComplexDirectAndFFT)
{
    struct Case {
        int len1, len2, dstLen, lowLag;
    };
    // The first two cases differ by a single output, 511 against 512. In the third, overlap runs
    // from lag -39 to 69 while the outputs cover -60 to 89, leaving 21 zeros in front and 20
    // behind.
    for (const Case c : {Case{600, 600, 511, -300}, Case{600, 600, 512, -300}, Case{40, 70, 150, -60}}) {
        const std::vector<Ipp64fc> a = RandomComplex(static_cast<std::size_t>(c.len1), 10),
                                   b = RandomComplex(static_cast<std::size_t>(c.len2), 11);
        std::vector<Ipp64fc> y(static_cast<std::size_t>(c.dstLen));
        ASSERT_EQ(own::ippsCrossCorr_64fc(a.data(), c.len1, b.data(), c.len2, y.data(), c.dstLen, c.lowLag),
                  ippStsNoErr);
        EXPECT_LE(CorrRelativeRms(y, ReferenceCross(a, b, c.lowLag, y.size())), 1e-14) << c.dstLen;
    }
}

TEST(Correlation, RejectsNullAndEmptyArgumentsWithoutWriting)
{
    const double x[3] = {1, 2, 3};
    double y[3] = {9, 9, 9};
    // Null source and zero length together: the null pointer must be the error reported.
    EXPECT_EQ(own::ippsAutoCorr_64f(nullptr, 0, y, 3), ippStsNullPtrErr);
    EXPECT_EQ(own::ippsAutoCorr_NormB_64f(x, 3, nullptr, 3), ippStsNullPtrErr);
    EXPECT_EQ(own::ippsAutoCorr_64f(x, 0, y, 3), ippStsSizeErr);
    EXPECT_EQ(own::ippsAutoCorr_NormA_64f(x, 3, y, 0), ippStsSizeErr);
    EXPECT_EQ(own::ippsCrossCorr_64f(x, 3, nullptr, 3, y, 3, 0), ippStsNullPtrErr);
    EXPECT_EQ(own::ippsCrossCorr_64f(x, 3, x, 0, y, 3, 0), ippStsSizeErr);
    EXPECT_EQ(own::ippsCrossCorr_64f(x, 3, x, 3, y, 0, 0), ippStsSizeErr);
    // Covers all the real calls above at once, since they share y and none of them may write to
    // it.
    EXPECT_EQ(std::vector<double>(y, y + 3), std::vector<double>(3, 9.0));
    Ipp64fc c[2] = {{1, 1}, {2, 2}};
    EXPECT_EQ(own::ippsAutoCorr_64fc(c, 2, nullptr, 2), ippStsNullPtrErr);
    // c serves as both inputs and as the output; the negative output length has to be rejected as
    // a size error, just as zero is for the real form.
    EXPECT_EQ(own::ippsCrossCorr_64fc(c, 2, c, 2, c, -1, 0), ippStsSizeErr);
}

} // namespace
